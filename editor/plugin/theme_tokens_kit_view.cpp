/*
 * Turns the theme catalogues of the modes into one brand kit view. Tokens that a project or kit
 * layer defined are gathered once per path and sorted by the first segment of the path. Colours
 * and font families go straight into the view, while text styles, spacing and radii are first
 * rebuilt as JSON trees from their dotted paths. Those trees are read back into the view at the
 * end, so they have to be filled before that step.
 */
#include "editor/plugin/theme_tokens_kit_view.h"

#include <cstdlib>
#include <set>

#include "base/json/json.h"

namespace tovik::editor {
namespace {

// The pointer reaches into `catalogs` and is valid only as long as that container is left alone;
// null when no entry carries the mode's name.
const analysis::TovikThemeCatalog* kitViewCatalogOf(const ThemeCatalogsByMode& catalogs,
                                                    const std::string& mode) {
  for (const auto& [name, catalog] : catalogs) {
    if (name == mode) return &catalog;
  }
  return nullptr;
}

bool kitViewDefined(const analysis::ThemeToken* token) {
  return token && (token->origin == "project" || token->origin == "kit");
}

std::optional<std::string> kitViewValue(const analysis::TovikThemeCatalog* catalog, const std::string& path) {
  if (!catalog) return std::nullopt;
  const analysis::ThemeToken* token = catalog->token(path);
  return token ? std::optional<std::string>(token->value) : std::nullopt;
}

// Accepts the text only when strtod consumes it to the end: "16" gives 16, while "16px" stops at
// the "p" and gives none, as does empty text.
std::optional<double> kitViewNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return number;
}

// A whole number is stored as a JSON integer, so "400" becomes 400, while "1.5" stays a double.
base::Json kitViewNumberJson(double number) {
  if (number == static_cast<double>(static_cast<std::int64_t>(number)))
    return static_cast<std::int64_t>(number);
  return number;
}

// The defined tokens of every catalogue in order, the first catalogue's first, each path once.
std::vector<std::pair<std::string, std::string>> kitViewDefinedTokens(const ThemeCatalogsByMode& catalogs) {
  std::vector<std::pair<std::string, std::string>> tokens;
  std::set<std::string> seen;
  for (const auto& [mode, catalog] : catalogs) {
    for (const auto& [path, token] : catalog.tokens.entries()) {
      // The origin is tested before the path is marked as seen, so a path that is not project or
      // kit defined in one catalogue can still be supplied by a later one.
      if (!kitViewDefined(&token) || !seen.insert(path).second) continue;
      tokens.emplace_back(path, token.value);
    }
  }
  return tokens;
}

void kitViewPutLeaf(base::Json& tree, const std::string& path, base::Json value) {
  base::Json* node = &tree;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (dot == std::string::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    base::Json& next = (*node)[key];
    // A plain value already at an inner key gives way to an object: with both "body" and
    // "body.fontSize", the path that comes later wins.
    if (!next.is_object()) next = base::Json::object();
    node = &next;
    start = dot + 1;
  }
}

}  // namespace

std::optional<editor_ui::BrandKitView> themeTokensKitView(const ThemeCatalogsByMode& catalogs,
                                                          std::string name) {
  const analysis::TovikThemeCatalog* light = kitViewCatalogOf(catalogs, "light");
  const analysis::TovikThemeCatalog* dark = kitViewCatalogOf(catalogs, "dark");
  editor_ui::BrandKitView view;
  view.name = std::move(name);
  base::Json styles = base::Json::object();
  base::Json spacing = base::Json::object();
  base::Json radii = base::Json::object();
  bool any = false;
  for (const auto& [path, value] : kitViewDefinedTokens(catalogs)) {
    const std::size_t dot = path.find('.');
    if (dot == std::string::npos) continue;
    const std::string group = path.substr(0, dot);
    const std::string rest = path.substr(dot + 1);
    if (group == "colors" && rest.find('.') == std::string::npos) {
      // Both modes are looked up whatever the token's origin there, so a colour that the project
      // sets only for dark still shows the value the light catalogue holds.
      view.colors.push_back({rest, std::nullopt, kitViewValue(light, path), kitViewValue(dark, path)});
      any = true;
    } else if (path == "typography.fontFamily") {
      view.fontFamily = value;
      any = true;
    } else if (path == "typography.fontFamilyMono") {
      view.fontFamilyMono = value;
    } else if (group == "textStyle") {
      const std::optional<double> number = kitViewNumber(value);
      kitViewPutLeaf(styles, rest, number ? kitViewNumberJson(*number) : base::Json(value));
    } else if (group == "spacing" || group == "radii") {
      // Sizes that are not plain numbers are dropped here, whereas text style values above fall
      // back to their text.
      if (const std::optional<double> number = kitViewNumber(value))
        kitViewPutLeaf(group == "spacing" ? spacing : radii, rest, kitViewNumberJson(*number));
    }
  }
  for (const auto& [styleName, style] : styles.items()) {
    // A path such as "textStyle.body" leaves a plain value instead of an object and describes no
    // style.
    if (!style.is_object()) continue;
    editor_ui::BrandKitTextStyleSpec spec;
    spec.name = styleName;
    if (const std::optional<double> size = base::getDouble(style, "fontSize")) spec.size = *size;
    if (const std::optional<std::int64_t> weight = base::getInt(style, "fontWeight"))
      spec.weight = static_cast<int>(*weight);
    spec.letterSpacing = base::getDouble(style, "letterSpacing");
    spec.family = base::getString(style, "fontFamily");
    spec.color = base::getString(style, "color");
    view.textStyles.push_back(std::move(spec));
  }
  view.spacing = project::readBrandSizeTokenMap(spacing);
  view.radii = project::readBrandSizeTokenMap(radii);
  any = any || !view.textStyles.empty() || !view.spacing.empty() || !view.radii.empty();
  if (!any) return std::nullopt;
  return view;
}

}  // namespace tovik::editor
