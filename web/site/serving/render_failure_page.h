#pragma once

#include <string>

namespace tovik::web {

// A small self-contained page shown instead of a page that could not be built: Russian for a
// language code beginning with "ru", English otherwise. Never throws.
std::string renderFailurePage(const std::string& error, const std::string& languageCode);

}  // namespace tovik::web
