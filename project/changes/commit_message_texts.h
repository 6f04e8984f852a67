#pragma once

// The words of the commit message written without a model, in the locale's language.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovik::project {

struct CommitMessageTexts {
  // The message when nothing changed.
  std::string nothingChanged;
  // One file: these before its name, by its status.
  std::string addedLead;
  std::string deletedLead;
  std::string renamedLead;
  std::string updatedLead;
  // Several files: these before the changed kinds, and before the number of files.
  std::string severalLead;
  std::string filesChangedLead;
  // The word for a kind of change outside the known ones.
  std::string otherFiles;
  // The words for the known change categories, as (category, word).
  std::vector<std::pair<std::string, std::string>> categoryWords;

  // The word for a change category ("screens", "theme", …); otherFiles for an unknown one.
  [[nodiscard]] std::string categoryWord(const std::string& category) const;
};

// Russian for a locale that starts with "ru" in any case, English otherwise.
[[nodiscard]] const CommitMessageTexts& commitMessageTexts(std::string_view locale);

}  // namespace tovik::project
