/*
 * Reads written values as lengths with a unit. parseLength takes a number as pixels; for text it
 * first tries the whole as a plain number and only then splits it into number and unit word. Input
 * that fits neither form gives nullopt, never a zero length. edgeInsetsLengths runs parseLength
 * over an insets object and keeps the lengths that are not already pixels.
 */
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Blank text gives
// an empty view.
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
  // Counts digits on both sides of the dot, so "5." and ".5" pass while "." and "-" fail.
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
  // Anything left over rejects the text, which is how "12vw" fails here and goes on to the unit
  // split in parseLength.
  if (i != text.size()) return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise, hence the copy.
  return std::strtod(std::string(text).c_str(), nullptr);
}

// Matches the exact, lower-case word; "PX" or " px" gives nullopt.
std::optional<TovikLengthUnit> unitOf(std::string_view name) {
  static const std::pair<const char*, TovikLengthUnit> units[] = {
      {"px", TovikLengthUnit::px},     {"vw", TovikLengthUnit::vw},     {"vh", TovikLengthUnit::vh},
      {"svw", TovikLengthUnit::svw},   {"svh", TovikLengthUnit::svh},   {"lvw", TovikLengthUnit::lvw},
      {"lvh", TovikLengthUnit::lvh},   {"dvw", TovikLengthUnit::dvw},   {"dvh", TovikLengthUnit::dvh},
      {"vmin", TovikLengthUnit::vmin}, {"vmax", TovikLengthUnit::vmax}, {"%", TovikLengthUnit::percent},
  };
  for (const auto& [word, unit] : units) {
    if (name == word) return unit;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TovikLength> TovikValueParser::parseLength(const TovikValue& value) {
  if (value.isNumber()) return TovikLength{value.asDouble(), TovikLengthUnit::px};
  if (!value.isText()) return std::nullopt;
  std::string_view text = trimmed(value.asText());
  if (text.empty()) return std::nullopt;
  if (auto number = readDecimal(text)) return TovikLength{*number, TovikLengthUnit::px};
  // A number of digits and dots, then one unit word; no unit starts with either.
  std::size_t numberEnd = text.front() == '-' ? 1 : 0;
  // For "-12.5vw" digitsStart is 1 and the scan stops at index 5, giving -12.5 and "vw". The scan
  // takes no exponent, so "1e2px" leaves the unknown unit "e2px" and is rejected, though "1e2"
  // alone reads as 100 pixels.
  const std::size_t digitsStart = numberEnd;
  while (numberEnd < text.size() && ((text[numberEnd] >= '0' && text[numberEnd] <= '9') || text[numberEnd] == '.')) {
    ++numberEnd;
  }
  if (numberEnd == digitsStart) return std::nullopt;
  const std::optional<TovikLengthUnit> unit = unitOf(text.substr(numberEnd));
  if (!unit) return std::nullopt;
  // The scan accepts several dots; this second read turns down "1.2.3px".
  auto number = readDecimal(text.substr(0, numberEnd));
  if (!number) return std::nullopt;
  return TovikLength{*number, *unit};
}

std::vector<TovikLength> TovikValueParser::edgeInsetsLengths(const std::optional<TovikValueObject>& insets) {
  std::vector<TovikLength> result;
  if (!insets) return result;
  auto consider = [&](const TovikValue& value) {
    auto length = parseLength(value);
    // Pixels need no scope to resolve, so they are dropped along with absent and unreadable
    // values. Repeated lengths are kept, positions 1 to 4 before the named sides.
    if (length && length->unit != TovikLengthUnit::px) result.push_back(*length);
  };
  for (std::size_t i = 1; i <= 4; ++i) consider(insets->positional(i));
  for (const char* key : {"horizontal", "vertical", "left", "top", "right", "bottom"})
    consider(insets->named(key));
  return result;
}

}  // namespace tovik::render
