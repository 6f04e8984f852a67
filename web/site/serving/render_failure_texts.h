#pragma once

// The page a visitor sees when a site page could not be built, in the visitor's language.

#include <string>

namespace tovik::web {

struct RenderFailureTexts {
  std::string htmlOpen;
  std::string title;
  std::string explanation;
};

// Russian for a language code that starts with "ru", English otherwise.
[[nodiscard]] const RenderFailureTexts& renderFailureTexts(const std::string& languageCode);

}  // namespace tovik::web
