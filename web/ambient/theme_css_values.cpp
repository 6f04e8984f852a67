/*
 * Turns theme JSON values into CSS text or refuses them with a warning. Each public method tries
 * the forms it accepts and otherwise ends in a warning helper that yields no value, so callers
 * just skip the declaration. Warnings gather in the object across calls, so one instance should
 * serve a whole theme.
 */
#include "web/ambient/theme_css_values.h"

#include <algorithm>
#include <cctype>

#include "base/json/json.h"
#include "language/values/tovik_json.h"
#include "web/css_value_parser.h"
#include "web/number_text.h"

namespace tovik::web {

namespace {

constexpr const char* kCode = "web_theme_value";

// The cast matters: std::isalnum is undefined for negative char values, which the bytes of UTF-8
// text can be.
bool isNameCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_';
}

// Accepts "bold", "1.5" or "50%"; spaces, brackets, quotes and semicolons fail, as does empty
// text.
bool isWord(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '%';
  });
}

// Goes through JSON text to reach the language's own value type; a failed decode gives a default
// value.
language::TovikValue valueOf(const base::Json& json) {
  auto decoded = language::tovikJsonDecode(base::writeCompactJson(json));
  return decoded.ok ? decoded.value : language::TovikValue();
}

// Balanced brackets and no comment: a value cannot swallow the declarations written after it.
bool keepsToItself(const std::string& css) {
  if (css.find("/*") != std::string::npos || css.find("*/") != std::string::npos) return false;
  int depth = 0;
  for (char c : css) {
    if (c == '(' || c == '[') ++depth;
    // Stops below zero because a final count alone would accept ")(", which also ends at 0.
    if ((c == ')' || c == ']') && --depth < 0) return false;
  }
  return depth == 0;
}

std::optional<std::string> safe(std::optional<std::string> css) {
  if (css && isSafeCssValue(*css) && keepsToItself(*css)) return css;
  return std::nullopt;
}

}  // namespace

std::nullopt_t ThemeCssValues::warn_(const std::string& message) {
  CompileWarning warning{kCode, message};
  // The same theme value may be read for several rules, so an identical warning is kept once.
  if (std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end()) warnings_.push_back(warning);
  return std::nullopt;
}

std::nullopt_t ThemeCssValues::refuse_(const std::string& property, const base::Json& value) {
  return warn_("theme `" + property + "`: " + base::writeCompactJson(value) +
               " is not a value the page style accepts; left out");
}

std::optional<std::string> ThemeCssValues::name(const std::string& section, const std::string& name) {
  if (!name.empty() && std::all_of(name.begin(), name.end(), isNameCharacter)) return name;
  return warn_("theme `" + section + "`: the name " + base::Json(name).dump() +
               " is not an identifier; left out");
}

std::optional<std::string> ThemeCssValues::color(const std::string& property, const base::Json& value) {
  // A fractional number is refused here, unlike in the length and word forms.
  if (value.is_string() || value.is_number_integer()) {
    if (auto css = safe(CssValueParser::color(valueOf(value)))) return css;
  }
  return refuse_(property, value);
}

std::optional<std::string> ThemeCssValues::length(const std::string& property, const base::Json& value) {
  // A bare number means pixels: 12 becomes "12px".
  if (value.is_number()) return shortestNumberText(value.get<double>()) + "px";
  if (value.is_string()) {
    if (auto css = safe(CssValueParser::length(valueOf(value)))) return css;
  }
  return refuse_(property, value);
}

std::optional<std::string> ThemeCssValues::word(const std::string& property, const base::Json& value) {
  if (value.is_number()) return shortestNumberText(value.get<double>());
  if (value.is_string() && isWord(value.get<std::string>())) return value.get<std::string>();
  return refuse_(property, value);
}

}  // namespace tovik::web
