// Writes the element vocabulary of the register a previewed project renders with into a folder:
// tovik_metadata_generator <folder>.

#include <iostream>
#include <string>
#include <vector>

#include "analysis/metadata/vocabulary_generator.h"
#include "render/register/tovik_register.h"
#include "tools/metadata_generator/register_vocabulary.h"

int main(int argc, char** argv) {
  using namespace tovik;
  if (argc != 2) {
    std::cerr << "usage: tovik_metadata_generator <output folder>\n";
    return 2;
  }
  try {
    const std::unique_ptr<render::TovikRegister> tovikRegister =
        metadata_generator::previewedProjectRegister();
    const std::vector<std::string> names = metadata_generator::vocabularyNamesOf(*tovikRegister);
    const std::vector<std::string_view> nameViews(names.begin(), names.end());
    analysis::writeGeneratedVocabulary(
        analysis::generateVocabulary(metadata_generator::declaredVocabularyOf(*tovikRegister), nameViews), argv[1]);
  } catch (const analysis::VocabularyError& error) {
    std::cerr << "tovik_metadata_generator: the declared parameter tables are inconsistent:\n" << error.what();
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "tovik_metadata_generator: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
