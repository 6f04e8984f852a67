#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::agents {

// The names a project makes available in every document without an import: theme tokens and
// translation keys, each sorted.
struct ProjectVocabulary {
  std::vector<std::string> themeTokens;
  std::vector<std::string> stringKeys;

  bool isEmpty() const { return themeTokens.empty() && stringKeys.empty(); }
  bool operator==(const ProjectVocabulary&) const = default;
};

// The built-in tokens plus those of data/theme/*.json, and the keys of data/strings/*.arb; a
// file that does not decode to an object is skipped. No folder: the empty vocabulary.
ProjectVocabulary defaultVocabularyLoader(const std::optional<std::string>& projectFolder);

// The vocabulary paragraph of the system prompt; empty for an empty vocabulary.
std::string renderVocabulary(const ProjectVocabulary& vocabulary);

}  // namespace tovik::agents
