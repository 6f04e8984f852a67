#include <cstdlib>
#include <regex>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

std::string_view trimmed(std::string_view text) {
  const char* spaces = " \t\r\n\f\v";
  std::size_t begin = text.find_first_not_of(spaces);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(spaces) + 1 - begin);
}

// Optional sign, digits, optional fraction and exponent; "inf" and "nan" are not lengths.
std::optional<double> readDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

const std::regex& lengthPattern() {
  static const std::regex pattern(R"(^(-?[\d.]+)(px|svw|svh|lvw|lvh|dvw|dvh|vmin|vmax|vw|vh|%)$)");
  return pattern;
}

TovikLengthUnit unitOf(const std::string& name) {
  static const std::pair<const char*, TovikLengthUnit> units[] = {
      {"px", TovikLengthUnit::px},     {"vw", TovikLengthUnit::vw},     {"vh", TovikLengthUnit::vh},
      {"svw", TovikLengthUnit::svw},   {"svh", TovikLengthUnit::svh},   {"lvw", TovikLengthUnit::lvw},
      {"lvh", TovikLengthUnit::lvh},   {"dvw", TovikLengthUnit::dvw},   {"dvh", TovikLengthUnit::dvh},
      {"vmin", TovikLengthUnit::vmin}, {"vmax", TovikLengthUnit::vmax}, {"%", TovikLengthUnit::percent},
  };
  for (const auto& [word, unit] : units) {
    if (name == word) return unit;
  }
  return TovikLengthUnit::px;
}

}  // namespace

std::optional<TovikLength> TovikValueParser::parseLength(const TovikValue& value) {
  if (value.isNumber()) return TovikLength{value.asDouble(), TovikLengthUnit::px};
  if (!value.isText()) return std::nullopt;
  std::string_view text = trimmed(value.asText());
  if (text.empty()) return std::nullopt;
  if (auto number = readDecimal(text)) return TovikLength{*number, TovikLengthUnit::px};
  std::string owned(text);
  std::smatch match;
  if (!std::regex_match(owned, match, lengthPattern())) return std::nullopt;
  auto number = readDecimal(match[1].str());
  if (!number) return std::nullopt;
  return TovikLength{*number, unitOf(match[2].str())};
}

std::vector<TovikLength> TovikValueParser::edgeInsetsLengths(const std::optional<TovikValueObject>& insets) {
  std::vector<TovikLength> result;
  if (!insets) return result;
  auto consider = [&](const TovikValue& value) {
    auto length = parseLength(value);
    if (length && length->unit != TovikLengthUnit::px) result.push_back(*length);
  };
  for (std::size_t i = 1; i <= 4; ++i) consider(insets->positional(i));
  for (const char* key : {"horizontal", "vertical", "left", "top", "right", "bottom"})
    consider(insets->named(key));
  return result;
}

}  // namespace tovik::render
