#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/metadata/declared_vocabulary.h"

namespace tovik::analysis {

// One generated metadata document; `name` is how the manifest lists it (without ".tovik").
struct GeneratedDocument {
  std::string name;
  std::string text;

  friend bool operator==(const GeneratedDocument&, const GeneratedDocument&) = default;
};

struct GeneratedVocabulary {
  std::vector<GeneratedDocument> documents;
  std::string manifest;

  friend bool operator==(const GeneratedVocabulary&, const GeneratedVocabulary&) = default;
};

// The declared tables disagree with the register or with each other; the message lists every
// problem, one a line.
class VocabularyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "String", "int", "double", "bool" and "num", each also with a trailing "?".
[[nodiscard]] bool isPrimitiveValueType(std::string_view type);

// Writes the metadata documents of the declared vocabulary, builders in register order. A
// register name whose builder declares no table is left out, so the analyzer reports it as not
// built yet; while no builder declares a table at all, every register name is written as an
// element that takes any parameter, so the names are known without any parameter being checked.
// Throws VocabularyError for a table of a name the register lacks, a name declared twice, a type
// that is neither primitive nor declared, and a positional argument with allowed values,
// variants or fields (a metadata document cannot carry them).
[[nodiscard]] GeneratedVocabulary generateVocabulary(const DeclaredVocabulary& declared,
                                                     const std::vector<std::string_view>& registerNames);

// Writes the documents and the manifest into the folder, each atomically and only when its text
// changed; removes .tovik files of the folder that the manifest no longer lists.
void writeGeneratedVocabulary(const GeneratedVocabulary& vocabulary, const std::string& folder);

}  // namespace tovik::analysis
