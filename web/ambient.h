#pragma once

// What a compiled page takes from the project's theme and the page's locale rather than from the
// page itself: the theme's style sheet, the `theme` and `strings` namespaces that expressions read
// at build time, and the locale script with the address prefix of localised links.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"
#include "web/compile_warning.h"
#include "web/icon_web_names.h"
#include "web/site/site_request.h"

namespace tovik::language {
class TovikSubscribeVariable;
}

namespace tovik::web {

// Entries of a theme object whose values are numbers, in document order.
using NumberMap = std::vector<std::pair<std::string, double>>;
using TextEntries = std::vector<std::pair<std::string, std::string>>;

struct AmbientSources;

struct TovikWebAmbient {
  static TovikWebAmbient build(const AmbientSources& sources);
  // The class with the largest minimum width; "expanded" for an empty map.
  static std::string widestSizeClass(const NumberMap& breakpoints);
  static const NumberMap& defaultBreakpoints();

  language::TovikValue theme = language::TovikValue::map();
  language::TovikValue strings = language::TovikValue::map();
  std::shared_ptr<language::TovikSubscribeVariable> sizeClass;
  std::shared_ptr<language::TovikSubscribeVariable> brightness;
  // The theme's style sheet; the compiler puts it at the head of every page's sheet.
  std::string styleText;
  // Theme values left out of the style sheet; every page compiled with this ambient reports them.
  std::vector<CompileWarning> warnings;
  std::vector<std::string> knownLocales;
  std::optional<std::string> currentLocale;
  std::optional<std::string> defaultLocale;
  LocalePrefix prefix = LocalePrefix::absent;
  NumberMap breakpoints = defaultBreakpoints();
  std::vector<IconWebSet> iconSets;
  // The material set is the studio's own icon font, which names its glyphs without a style suffix.
  bool bareMaterialIcons = false;
  // Font family to project-relative file path.
  TextEntries fonts;
  std::optional<std::string> bodyFontFamily;
  // The locale script; empty without known locales.
  std::string localeRuntime;
  // "/" and the locale when addresses carry a locale prefix, else empty.
  std::string localePrefix;
  // Page name to its address alias.
  language::TovikOrderedMap<std::string, std::string> pageAliases;

  // The colour names of the `theme` namespace, worked out on first use.
  const std::set<std::string>& colorVarNames() const;

 private:
  mutable std::optional<std::set<std::string>> colorVarNames_;
};

}  // namespace tovik::web
