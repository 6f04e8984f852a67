#pragma once

// The locale side of a compiler's pages that the compile pipeline reads: the language written
// into the document, the locale script and the address prefix of localised links.

#include <optional>
#include <string>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"

namespace tovik::web {

struct TovikWebAmbient {
  language::TovikValue theme = language::TovikValue::map();
  language::TovikValue strings = language::TovikValue::map();
  std::optional<std::string> currentLocale;
  std::optional<std::string> defaultLocale;
  // The locale script; empty without known locales.
  std::string localeRuntime;
  // "/" and the locale when addresses carry a locale prefix, else empty.
  std::string localePrefix;
  // Page name to its address alias.
  language::TovikOrderedMap<std::string, std::string> pageAliases;
};

}  // namespace tovik::web
