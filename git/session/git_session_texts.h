#pragma once

// The texts the git session writes itself, in the session's language: the line of a commit made
// after a cloud publish.

#include <string>

namespace tovik::editor {

struct GitSessionTexts {
  // Goes before the published version's label.
  std::string cloudPublishedLead;
};

// Russian for a locale whose first two letters are "ru", English otherwise.
[[nodiscard]] const GitSessionTexts& gitSessionTexts(const std::string& locale);

}  // namespace tovik::editor
