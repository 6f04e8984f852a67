/*
 * Produces the two halves of a font icon: the CSS that loads the fonts and picks one by class, and
 * the ligature text that the font turns into a glyph. A name known at build time is converted in
 * C++, while one known only in the browser gets a JavaScript expression that follows the same
 * steps. A change to either conversion has to be made in the other too, or one icon name would
 * give different text in the two places.
 */
#include "web/icon_web_names.h"

#include <algorithm>
#include <array>

#include "base/json/json.h"

namespace tovik::web {

namespace {

constexpr std::array<const char*, 4> kStyles{"baseline", "outlined", "rounded", "sharp"};
// Browser counterpart of snakeName: it expects the name in `_n` and turns null or undefined into
// an empty string.
constexpr const char* kSnakeJs =
    "String(_n == null ? '' : _n).replace(/[A-Z]/g, function (_c) { return '_' + _c.toLowerCase(); })";

bool isStyleSuffix(const std::string& text) {
  return std::any_of(kStyles.begin(), kStyles.end(), [&](const char* style) { return text == style; });
}

}  // namespace

// The order matters: iconCss takes the font of the base class from the first set.
const std::vector<IconWebSet>& IconWebNames::builtInSets() {
  static const std::vector<IconWebSet> sets{
      {"material", "Material Icons", "/data/icons/MaterialIcons.otf", "opentype", true},
      {"cupertino", "Cupertino Icons", "/data/icons/CupertinoIcons.ttf", "truetype", false},
  };
  return sets;
}

std::optional<IconWebSet> IconWebNames::customSet(const std::string& key, const base::Json& value) {
  for (const auto& set : builtInSets()) {
    if (set.key == key) return std::nullopt;
  }
  auto family = base::getString(value, "family");
  auto path = base::getString(value, "path");
  if (!family || family->empty() || !path || path->empty()) return std::nullopt;
  IconWebSet set;
  set.key = key;
  set.family = *family;
  set.path = path->front() == '/' ? *path : "/" + *path;
  std::string lowered = set.path;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only the ending decides the format, in upper or lower case: "Fonts/A.OTF" counts as opentype,
  // and anything but .otf as truetype.
  set.format =
      lowered.size() >= 4 && lowered.compare(lowered.size() - 4, 4, ".otf") == 0 ? "opentype" : "truetype";
  auto styled = value.find("styled");
  set.styled = styled != value.end() && styled->is_boolean() && styled->get<bool>();
  return set;
}

std::string IconWebNames::iconCss(const std::vector<IconWebSet>& customSets,
                                  const std::set<std::string>& usedKeys) {
  std::vector<IconWebSet> kept;
  for (const auto* sets : {&builtInSets(), &customSets}) {
    for (const auto& set : *sets) {
      // An empty set of used keys keeps every font rather than none.
      if (usedKeys.empty() || usedKeys.count(set.key)) kept.push_back(set);
    }
  }
  std::string css;
  for (const auto& set : kept) {
    css += "@font-face { font-family: '" + set.family + "'; src: url('" + set.path + "') format('" +
           set.format + "'); font-display: swap; }\n";
  }
  css += ".tovik-icon { font-family: '" + builtInSets().front().family +
         "'; font-feature-settings: 'rlig'; line-height: 1; display: inline-flex; align-items: center; "
         "justify-content: center; flex-shrink: 0; overflow: hidden; }\n";
  // These rules have the same specificity as .tovik-icon, so they must follow it to win. Material
  // needs no rule because the base class already names its font.
  for (const auto& set : kept) {
    if (set.key != "material") css += "." + slugClass(set.key) + " { font-family: '" + set.family + "'; }\n";
  }
  return css;
}

std::string IconWebNames::slugClass(const std::string& key) { return "tovik-icon-" + key; }

std::string IconWebNames::snakeName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

bool IconWebNames::isStyled_(const std::string& key) {
  for (const auto& set : builtInSets()) {
    if (set.key == key) return set.styled;
  }
  return false;
}

std::string IconWebNames::ligature(const std::string& name, const std::optional<std::string>& slug,
                                   const std::optional<std::string>& style) {
  const std::string snake = snakeName(name);
  if (!isStyled_(slug.value_or("material"))) return snake;
  // "homeSharp" has become "home_sharp" here; its last part is a style, so it is kept and `style`
  // is ignored. "home" with no style becomes "home_baseline". An underscore at position 0 does not
  // count as the start of a suffix.
  const std::size_t last = snake.rfind('_');
  if (last != std::string::npos && last > 0 && isStyleSuffix(snake.substr(last + 1))) return snake;
  return snake + "_" + (style && !style->empty() ? *style : "baseline");
}

std::string IconWebNames::bareLigatureJs() {
  return std::string("(function (_n) { return ") + kSnakeJs + "; })($1)";
}

std::string IconWebNames::ligatureJs(const std::string& slug, const std::optional<std::string>& style) {
  if (!isStyled_(slug)) return bareLigatureJs();
  std::string suffixes;
  for (const char* suffix : kStyles)
    suffixes += std::string(suffixes.empty() ? "" : ", ") + "'" + suffix + "'";
  const std::string chosen = style && !style->empty() ? *style : "baseline";
  // The name's expression is passed in as an argument, so it is evaluated once although the body
  // uses the name several times.
  return std::string("(function (_n) { var _s = ") + kSnakeJs +
         "; var _i = _s.lastIndexOf('_'); var _t = _i > 0 ? _s.slice(_i + 1) : ''; return [" + suffixes +
         "].indexOf(_t) >= 0 ? _s : _s + \"_" + chosen + "\"; })($1)";
}

}  // namespace tovik::web
