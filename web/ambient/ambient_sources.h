#pragma once

// What the site knows of one locale and address form when it makes that locale's compiler.

#include <optional>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "web/ambient.h"

namespace tovik::web {

struct AmbientSources {
  std::optional<std::string> locale;
  std::optional<base::Json> lightTheme;
  std::optional<base::Json> darkTheme;
  std::optional<std::string> defaultLocale;
  std::vector<std::string> knownLocales;
  LocalePrefix prefix = LocalePrefix::absent;
  // Font family to project-relative file path.
  TextEntries fonts;
  std::vector<IconWebSet> iconSets;
  bool bareMaterialIcons = false;
  // Page name to the address of its alias.
  TextEntries pageAddresses;
  // The locale's strings, key to text.
  TextEntries strings;
};

}  // namespace tovik::web
