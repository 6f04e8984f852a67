/*
 * Builds the surroundings a page is compiled against from theme, string and locale sources: a
 * style sheet, a theme map, a strings map and a small locale script. Theme values take two paths:
 * the numbers and colours go into the style sheet as custom properties, while the theme map gets
 * "var(--…)" references to them. Light, dark and screen size can then change in CSS without
 * touching the map. One value checker is shared by the whole build and its warnings are copied out
 * once the style sheet is finished. Rule order in the sheet matters, since later rules override
 * earlier ones.
 */
#include <algorithm>
#include <cctype>

#include "base/json/json.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/ambient/ambient_sources.h"
#include "web/ambient/theme_css_values.h"
#include "web/css_value_parser.h"
#include "web/number_text.h"
#include "web/site/web_font_range.h"

namespace tovik::web {

using base::Json;
using language::TovikValue;

namespace {

// Gives nullptr for an absent object, a non-object or a missing key, so callers need one test. The
// pointer leads into the given object and lasts no longer than it does.
const Json* member(const std::optional<Json>& object, const char* key) {
  if (!object || !object->is_object()) return nullptr;
  auto found = object->find(key);
  return found == object->end() ? nullptr : &*found;
}

const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

TovikValue toValue(const Json& json) {
  auto decoded = language::tovikJsonDecode(base::writeCompactJson(json));
  return decoded.ok ? decoded.value : TovikValue();
}

std::string pixels(double number) { return shortestNumberText(number) + "px"; }

// The fallback applies when the value is absent or not an object. An object without any numbers
// gives an empty map instead, which callers have to handle themselves.
NumberMap numberMap(const Json* value, const NumberMap& fallback) {
  if (!value || !value->is_object()) return fallback;
  NumberMap out;
  for (const auto& [key, entry] : value->items()) {
    if (entry.is_number()) out.emplace_back(key, entry.get<double>());
  }
  return out;
}

// Returns a pointer so that a missing key differs from a stored 0; it is valid while the map lives
// unchanged.
const double* valueFor(const NumberMap& map, const std::string& key) {
  for (const auto& [name, number] : map) {
    if (name == key) return &number;
  }
  return nullptr;
}

// Which text style names a theme style also publishes its properties under.
const std::vector<std::pair<std::string, std::vector<std::string>>>& textStyleAliases() {
  // A theme that sets just "body" thereby also fills --text-bodyLarge-size and
  // --text-bodyMedium-size, for styles that refer to the longer names.
  static const std::vector<std::pair<std::string, std::vector<std::string>>> aliases = {
      {"display", {"displayLarge"}},         {"heading", {"headlineLarge"}}, {"title", {"titleLarge"}},
      {"body", {"bodyLarge", "bodyMedium"}}, {"label", {"labelLarge"}},      {"caption", {"labelSmall"}}};
  return aliases;
}

// Writes one rule from colours, the "textStyles" inside typography, and ready-made closing lines.
// With nothing to write it returns an empty string rather than an empty rule, but the calls in
// build pass a color-scheme line, so those do produce a rule.
std::string block(const std::string& selector, const Json* colors, const Json* typography,
                  const std::string& closing, ThemeCssValues& values) {
  std::string lines;
  if (colors && colors->is_object()) {
    for (const auto& [key, value] : colors->items()) {
      const auto name = values.name("colors", key);
      // A refused name skips the value check, so such an entry is reported once, for its name.
      const auto css = name ? values.color("colors." + key, value) : std::nullopt;
      if (css) lines += "  --" + *name + ": " + *css + ";\n";
    }
  }
  if (const Json* styles = typography ? member(*typography, "textStyles") : nullptr;
      styles && styles->is_object()) {
    for (const auto& [key, style] : styles->items()) {
      if (!style.is_object()) continue;
      const auto name = values.name("typography.textStyles", key);
      if (!name) continue;
      const std::string path = "typography.textStyles." + key;
      if (const Json* size = member(style, "size")) {
        if (auto css = values.length(path + ".size", *size))
          lines += "  --text-" + *name + "-size: " + *css + ";\n";
      }
      if (const Json* weight = member(style, "weight")) {
        if (auto css = values.word(path + ".weight", *weight))
          lines += "  --text-" + *name + "-weight: " + *css + ";\n";
      }
      if (const Json* spacing = member(style, "letterSpacing")) {
        if (auto css = values.length(path + ".letterSpacing", *spacing))
          lines += "  --text-" + *name + "-spacing: " + *css + ";\n";
      }
    }
  }
  lines += closing;
  if (lines.empty()) return {};
  return selector + " {\n" + lines + "}\n";
}

std::string colorSchemeLine(const std::string& mode) { return "  color-scheme: " + mode + ";\n"; }

// Inside a quoted CSS string a quote or a backslash would end or bend it.
std::string quotedCssText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    // These characters become hex escapes: "</style" turns into "\3c /style", so the text cannot
    // close a surrounding style element, and a line break cannot end the string early. The space
    // after the digits ends the escape; without it a following "a" would be read as another digit.
    if (c == '<' || c == '\n' || c == '\r' || c == '\f') {
      out += c == '<' ? "\\3c " : "\\a ";
      continue;
    }
    out += c;
  }
  return out;
}

std::string fontFaces(const TextEntries& fonts) {
  std::string out;
  for (const auto& [family, file] : fonts) {
    // The slash is taken off here and put back in the url, so "/a.ttf" and "a.ttf" both give
    // '/a.ttf'.
    std::string path = file.starts_with("/") ? file.substr(1) : file;
    std::string lowered = path;
    // The lowered copy serves the extension test, so ".OTF" counts too; the url keeps the original
    // case.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string format = lowered.ends_with(".otf") ? "opentype" : "truetype";
    // One rule per character range lets the browser apply the font just to characters in that
    // range. The weight span 100 900 makes the one file answer for each weight.
    for (const WebFontRange& range : webFontRanges()) {
      out += "@font-face { font-family: '" + quotedCssText(family) + "'; src: url('/" + quotedCssText(path) +
             "') format('" + format +
             "'); font-weight: 100 900; font-display: swap; unicode-range: " + range.css() + "; }\n";
    }
  }
  return out;
}

struct SizeQuery {
  std::string name;
  std::string media;
};

// The media query of every class but the widest, narrowest first.
std::vector<SizeQuery> sizeQueries(NumberMap breakpoints) {
  // Works on its own copy, since the parameter is taken by value; classes with equal minimums keep
  // their given order.
  std::stable_sort(breakpoints.begin(), breakpoints.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<SizeQuery> out;
  // With fewer than two classes there is no boundary to query, so the plain ":root" values hold
  // everywhere.
  if (breakpoints.size() < 2) return out;
  for (std::size_t i = 0; i + 1 < breakpoints.size(); ++i) {
    // Ends 0.02 px below the next minimum so neighbouring ranges do not overlap. With the
    // defaults, compact is up to 599.98px, medium is 600px to 1239.98px, and expanded gets no
    // query.
    const std::string limit = pointZeroNumberText(breakpoints[i + 1].second - 0.02) + "px";
    const double minimum = breakpoints[i].second;
    std::string media = minimum <= 0
                            ? "@media (max-width: " + limit + ")"
                            : "@media (min-width: " + pixels(minimum) + ") and (max-width: " + limit + ")";
    out.push_back({breakpoints[i].first, std::move(media)});
  }
  return out;
}

std::string rootRule(const std::string& media, const std::string& lines) {
  return media + " {\n  :root {\n" + lines + "  }\n}\n";
}

std::string jsonText(const std::string& text) { return Json(text).dump(); }

// The script removes a known locale from the path before adding the new one. On "/de/shop" with
// "de" listed, tovikSetLocale('fr') leads to "/fr/shop", and the default locale to "/shop". A bare
// "/de" would leave an empty path, hence the '/' fallback.
std::string localeScript(const std::string& prefix, const std::vector<std::string>& locales,
                         const std::optional<std::string>& defaultLocale) {
  std::string list;
  for (const auto& code : locales) list += (list.empty() ? "" : ",") + jsonText(code);
  return "var TOVIK_PREFIX=" + jsonText(prefix) + ";\nvar TOVIK_LOCALES={list:[" + list +
         "],default:" + jsonText(defaultLocale.value_or("")) +
         "};\n"
         "function tovikSetLocale(code){var p=location.pathname;var s=p.split('/')[1];"
         "if(TOVIK_LOCALES.list.indexOf(s)>=0){p=p.slice(s.length+1)||'/';}"
         "location.href=code===TOVIK_LOCALES.default?p:'/'+code+p;}\n";
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search text is found at every position, so the loop below would not end.
  if (from.empty()) return;
  // Searching resumes after the inserted text, so a replacement that contains the placeholder is
  // not expanded again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The function shares ownership of the strings, so it can be called after build has returned.
TovikValue translation(std::shared_ptr<const TextEntries> strings) {
  auto function = std::make_shared<language::TovikInvocable>(
      [strings](const std::vector<TovikValue>& positional, const language::TovikMapPtr& named) -> TovikValue {
        std::string key = positional.empty() || positional.front().isNone()
                              ? std::string()
                              : language::tovikTextForm(positional[0]);
        // An unknown key stands as its own text, with placeholders still filled in.
        std::string text = key;
        for (const auto& [name, value] : *strings) {
          if (name == key) {
            text = value;
            break;
          }
        }
        if (named) {
          for (const auto& [name, value] : named->entries()) {
            replaceAll(text, "{" + language::tovikTextForm(name) + "}", language::tovikTextForm(value));
          }
        }
        for (std::size_t i = 1; i < positional.size(); ++i) {
          // Positional argument 0 is the key, so numbering shifts by one: with "Hi {0}", a call
          // with the key and "Ann" gives "Hi Ann". This runs after the named arguments and so also
          // sees text they inserted.
          replaceAll(text, "{" + std::to_string(i - 1) + "}", language::tovikTextForm(positional[i]));
        }
        return text;
      });
  return TovikValue(std::move(function));
}

}  // namespace

const NumberMap& TovikWebAmbient::defaultBreakpoints() {
  static const NumberMap breakpoints = {{"compact", 0}, {"medium", 600}, {"expanded", 1240}};
  return breakpoints;
}

// An empty map answers "expanded", the widest of the default classes. On equal widths the first
// entry wins.
std::string TovikWebAmbient::widestSizeClass(const NumberMap& breakpoints) {
  if (breakpoints.empty()) return "expanded";
  const auto* widest = &breakpoints.front();
  for (const auto& entry : breakpoints) {
    if (entry.second > widest->second) widest = &entry;
  }
  return widest->first;
}

const std::set<std::string>& TovikWebAmbient::colorVarNames() const {
  // Computed on the first call and then kept, even when empty; later changes to the theme's
  // colours do not show in the result.
  if (!colorVarNames_) {
    std::set<std::string> names;
    if (theme.isMap()) {
      TovikValue colors = theme.asMap()->get(TovikValue("colors"));
      if (colors.isMap()) {
        for (const auto& [name, value] : colors.asMap()->entries()) {
          if (name.isText()) names.insert(name.asText());
        }
      }
    }
    colorVarNames_ = std::move(names);
  }
  return *colorVarNames_;
}

TovikWebAmbient TovikWebAmbient::build(const AmbientSources& sources) {
  static const NumberMap defaultFactors = {{"compact", 0.9}, {"medium", 0.95}, {"expanded", 1.0}};
  const auto& light = sources.lightTheme;
  const auto& dark = sources.darkTheme;
  // Stands in for missing colours so that the code below needs no null checks. The two pointers
  // may refer to it until build returns.
  const Json empty = Json::object();
  const Json* lightColors = member(light, "colors");
  const Json* darkColors = member(dark, "colors");
  if (!lightColors || !lightColors->is_object()) lightColors = &empty;
  if (!darkColors || !darkColors->is_object()) darkColors = &empty;

  TovikWebAmbient ambient;
  ThemeCssValues values;
  TovikValue colorRefs = TovikValue::map();
  // The light theme alone decides which colour names the theme map offers; "primary" maps to
  // "var(--primary)", whichever theme is active.
  for (const auto& [key, value] : lightColors->items()) {
    if (auto name = values.name("colors", key)) colorRefs.asMap()->set(*name, "var(--" + *name + ")");
  }

  // Text style variables, with the properties that scale by size class.
  std::string textStyleLines;
  // Remembers each size and spacing with its unscaled number, for the per-class rules written
  // further down.
  std::vector<std::pair<std::string, double>> scaled;
  TovikValue textStyles = TovikValue::map();
  if (const Json* styles = member(light, "textStyle"); styles && styles->is_object()) {
    for (const auto& [key, style] : styles->items()) {
      if (!style.is_object() || !values.name("textStyle", key)) continue;
      const std::string path = "textStyle." + key;
      std::vector<std::string> names = {key};
      for (const auto& [alias, targets] : textStyleAliases()) {
        if (alias != key) continue;
        for (const auto& target : targets) {
          // A style the theme defines itself is not overwritten by an alias: with both "body" and
          // "bodyLarge" present, "body" is published just as itself and "bodyMedium".
          if (!styles->contains(target)) names.push_back(target);
        }
      }
      for (const auto& name : names) {
        const std::string property = "--text-" + name;
        if (const Json* size = member(style, "fontSize"); size && size->is_number()) {
          textStyleLines += "  " + property + "-size: " + pixels(size->get<double>()) + ";\n";
          scaled.emplace_back(property + "-size", size->get<double>());
        }
        if (const Json* weight = member(style, "fontWeight")) {
          if (auto css = values.word(path + ".fontWeight", *weight))
            textStyleLines += "  " + property + "-weight: " + *css + ";\n";
        }
        if (const Json* spacing = member(style, "letterSpacing"); spacing && spacing->is_number()) {
          textStyleLines += "  " + property + "-spacing: " + pixels(spacing->get<double>()) + ";\n";
          scaled.emplace_back(property + "-spacing", spacing->get<double>());
        }
        if (const Json* height = member(style, "height")) {
          if (auto css = values.word(path + ".height", *height))
            textStyleLines += "  " + property + "-height: " + *css + ";\n";
        }
      }
      TovikValue entry = TovikValue::map();
      // References use the style's own key, not the aliases, which exist in the style sheet only.
      const std::string reference = "var(--text-" + key;
      if (style.contains("fontSize")) entry.asMap()->set("fontSize", reference + "-size)");
      if (style.contains("fontWeight")) entry.asMap()->set("fontWeight", reference + "-weight)");
      if (style.contains("letterSpacing")) entry.asMap()->set("letterSpacing", reference + "-spacing)");
      if (style.contains("height")) entry.asMap()->set("height", reference + "-height)");
      textStyles.asMap()->set(key, entry);
    }
  }

  const NumberMap breakpoints = numberMap(member(light, "breakpoints"), defaultBreakpoints());
  // A "breakpoints" object without numbers leaves the map empty, so the ambient takes the
  // defaults.
  ambient.breakpoints = breakpoints.empty() ? defaultBreakpoints() : breakpoints;
  const std::string widest = widestSizeClass(breakpoints);

  // Spacing and radii: one value in ":root", and per size class where the theme gives a map.
  std::string sizeLines;
  std::vector<std::pair<std::string, NumberMap>> perClass;
  TovikValue sections[2] = {TovikValue::map(), TovikValue::map()};
  const std::pair<const char*, const char*> sectionKeys[2] = {{"spacing", "space"}, {"radii", "radius"}};
  for (int i = 0; i < 2; ++i) {
    const Json* section = member(light, sectionKeys[i].first);
    if (!section || !section->is_object()) continue;
    for (const auto& [key, value] : section->items()) {
      if (!values.name(sectionKeys[i].first, key)) continue;
      const std::string property = std::string("--") + sectionKeys[i].second + "-" + key;
      double number = 0;
      if (value.is_number()) {
        number = value.get<double>();
      } else if (value.is_object()) {
        NumberMap classes = numberMap(&value, {});
        if (classes.empty()) continue;
        // The ":root" value is the one for the widest class, then for "expanded", then the first
        // entry. For {"compact": 8, "medium": 12} under the default breakpoints neither name
        // matches, so ":root" gets 8px.
        const double* chosen = valueFor(classes, widest);
        if (!chosen) chosen = valueFor(classes, "expanded");
        number = chosen ? *chosen : classes.front().second;
        perClass.emplace_back(property, std::move(classes));
      } else {
        continue;
      }
      // A "spacing" entry "md" of 16 becomes "--space-md: 16px", and the theme map refers to it as
      // "var(--space-md)".
      sizeLines += "  " + property + ": " + pixels(number) + ";\n";
      sections[i].asMap()->set(key, "var(" + property + ")");
    }
  }

  // Starts at the widest class, the one whose values ":root" holds.
  ambient.sizeClass = std::make_shared<language::TovikSubscribeVariable>(TovikValue(widest));
  const Json* brightness = member(light, "brightness");
  ambient.brightness = std::make_shared<language::TovikSubscribeVariable>(brightness ? toValue(*brightness)
                                                                                     : TovikValue("light"));

  auto& theme = *ambient.theme.asMap();
  // Colour names go in first, so that the fixed keys set below, such as "colors" or "toggle", win
  // over a colour with the same name.
  for (const auto& [name, reference] : colorRefs.asMap()->entries()) theme.set(name, reference);
  theme.set("colors", colorRefs);
  if (!textStyleLines.empty()) theme.set("textStyle", textStyles);
  if (!sections[0].asMap()->empty()) theme.set("spacing", sections[0]);
  if (!sections[1].asMap()->empty()) theme.set("radii", sections[1]);
  // The map holds the same shared variable as the ambient, so a change through either is seen by
  // both.
  theme.set("sizeClass", TovikValue(ambient.sizeClass));
  theme.set("brightness", TovikValue(ambient.brightness));
  theme.set("set", "theme.set");
  theme.set("toggle", "theme.toggle");

  const Json* lightTypography = member(light, "typography");
  const Json* darkTypography = member(dark, "typography");
  std::string css = fontFaces(sources.fonts);
  css += block(":root", lightColors, lightTypography, textStyleLines + sizeLines + colorSchemeLine("light"),
               values);
  if (lightColors->contains("backgroundPage")) css += "body { background: var(--backgroundPage); }\n";
  // Follows the system's dark setting unless the page explicitly asks for light. A dark theme
  // without colours gets no such rule.
  if (!darkColors->empty()) {
    css += "@media (prefers-color-scheme: dark) {\n" +
           block(":root:not([data-theme=\"light\"])", darkColors, darkTypography, colorSchemeLine("dark"),
                 values) +
           "}\n";
  }
  // These selectors match any element carrying the attribute, not just the root, and add no
  // spacing or radius values.
  css += block("[data-theme=\"light\"]", lightColors, lightTypography, colorSchemeLine("light"), values);
  css += block("[data-theme=\"dark\"]", darkColors, darkTypography, colorSchemeLine("dark"), values);

  const auto queries = sizeQueries(breakpoints);
  if (!scaled.empty()) {
    const NumberMap factors = numberMap(member(light, "responsive"), defaultFactors);
    for (const auto& query : queries) {
      const double* found = valueFor(factors, query.name);
      const double factor = found ? *found : 1.0;
      // A factor of 1 would repeat the ":root" values. Otherwise, a 16px size at compact's 0.9
      // becomes 14.4px.
      if (factor == 1.0) continue;
      std::string lines;
      for (const auto& [property, number] : scaled)
        lines += "    " + property + ": " + pixels(number * factor) + ";\n";
      css += rootRule(query.media, lines);
    }
  }
  for (const auto& query : queries) {
    std::string lines;
    for (const auto& [property, classes] : perClass) {
      // A class the theme's map leaves out gets no line and keeps the ":root" value. These rules
      // match ":root" with the same specificity as the first block, so they must follow it.
      if (const double* number = valueFor(classes, query.name))
        lines += "    " + property + ": " + pixels(*number) + ";\n";
    }
    if (!lines.empty()) css += rootRule(query.media, lines);
  }
  ambient.styleText = std::move(css);
  ambient.warnings = values.warnings();

  const std::string effectiveLocale = sources.locale.value_or(sources.defaultLocale.value_or(""));
  auto& strings = *ambient.strings.asMap();
  // The page's strings go in before the fixed names, so a string keyed "locale" or "t" gives way
  // to the built-in entry.
  for (const auto& [key, text] : sources.strings) strings.set(key, text);
  strings.set("locale", effectiveLocale);
  strings.set("effectiveLocale", effectiveLocale);
  strings.set("set", "strings.set");
  strings.set("t", translation(std::make_shared<const TextEntries>(sources.strings)));

  ambient.knownLocales = sources.knownLocales;
  ambient.currentLocale = sources.locale;
  ambient.defaultLocale = sources.defaultLocale;
  ambient.prefix = sources.prefix;
  ambient.iconSets = sources.iconSets;
  ambient.bareMaterialIcons = sources.bareMaterialIcons;
  ambient.fonts = sources.fonts;
  for (const auto& [page, address] : sources.pageAddresses) ambient.pageAliases.set(page, address);
  if (const Json* family = lightTypography ? member(*lightTypography, "fontFamily") : nullptr;
      family && family->is_string()) {
    ambient.bodyFontFamily = family->get<std::string>();
  }
  // A prefix such as "/de" needs a chosen locale, at least two known ones and a source that asks
  // for it. It must be set before the script below, which embeds it.
  if (sources.locale && sources.knownLocales.size() >= 2 && sources.prefix == LocalePrefix::present) {
    ambient.localePrefix = "/" + *sources.locale;
  }
  if (!sources.knownLocales.empty()) {
    ambient.localeRuntime = localeScript(ambient.localePrefix, sources.knownLocales, sources.defaultLocale);
  }
  return ambient;
}

}  // namespace tovik::web
