// Writes the element vocabulary into a folder: tovik_metadata_generator <folder>.

#include <iostream>
#include <string>
#include <vector>

#include "analysis/metadata/builtin_element_names.h"
#include "analysis/metadata/vocabulary_generator.h"

int main(int argc, char** argv) {
  using namespace tovik::analysis;
  if (argc != 2) {
    std::cerr << "usage: tovik_metadata_generator <output folder>\n";
    return 2;
  }
  const std::vector<std::string_view> names(builtinElementNames().begin(), builtinElementNames().end());
  // No builder declares its parameter table yet, so the vocabulary is the register's names.
  const DeclaredVocabulary declared;
  try {
    writeGeneratedVocabulary(generateVocabulary(declared, names), argv[1]);
  } catch (const VocabularyError& error) {
    std::cerr << "tovik_metadata_generator: the declared parameter tables are inconsistent:\n" << error.what();
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "tovik_metadata_generator: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
