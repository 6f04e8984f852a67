/*
 * Turns document values into colours, colour lists and colour schemes. One strict reader reports
 * failure as an empty result, and the single-colour parser wraps it with black as the fallback.
 * The scheme parser picks a seed-generated or baseline scheme first and then lays the document's
 * own role colours over it.
 */
#include <cstdint>

#include "render/values/colors/seed/tonal_spot_scheme.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Hexadecimal digits as one integer, keeping its low 32 bits; no digits or any other character fails.
std::optional<std::uint32_t> readHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    // Bits shifted past 32 are lost, so nine digits such as 1FF000000 end up as FF000000 instead
    // of failing.
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return value;
}

}  // namespace

std::optional<quillon::Color> TovikValueParser::tryParseColor(const TovikValue& value) {
  if (value.isInt()) return quillon::Color(static_cast<std::uint32_t>(value.asInt()));
  if (!value.isText()) return std::nullopt;
  std::string_view text = value.asText();
  if (!text.empty() && text.front() == '#') {
    std::string_view rest = text.substr(1);
    if (rest.size() == 6) {
      auto rgb = readHex(rest);
      if (!rgb) return std::nullopt;
      // Six digits carry no alpha, so it is filled in as opaque: #2196F3 becomes 0xFF2196F3.
      return quillon::Color(0xFF000000u | *rgb);
    }
    if (rest.size() == 8) {
      auto argb = readHex(rest);
      if (!argb) return std::nullopt;
      return quillon::Color(*argb);
    }
    return std::nullopt;
  }
  // This form and the bare digits below take the alpha from the number itself, so 0x2196F3 has
  // alpha zero.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    auto argb = readHex(text.substr(2));
    if (!argb) return std::nullopt;
    return quillon::Color(*argb);
  }
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  auto argb = readHex(text);
  if (!argb) return std::nullopt;
  return quillon::Color(*argb);
}

quillon::Color TovikValueParser::parseColor(const TovikValue& value) {
  return tryParseColor(value).value_or(quillon::colors::black);
}

std::vector<quillon::Color> TovikValueParser::parseColorsList(const TovikValueObject& colors) {
  std::vector<quillon::Color> result;
  result.reserve(colors.positionalCount());
  for (std::size_t i = 0; i < colors.positionalCount(); ++i) {
    TovikValue value = colors.positional(i);
    // An empty entry still yields a colour, so the result keeps the length and positions of the
    // input.
    result.push_back(value.isNone() ? quillon::colors::transparent
                                    : colors.colorOf(value, std::to_string(i)));
  }
  return result;
}

TovikBrightness TovikValueParser::parseBrightness(std::string_view word) {
  // Matching is exact: any other word, Dark included, means light.
  return word == "dark" ? TovikBrightness::dark : TovikBrightness::light;
}

TovikColorScheme TovikValueParser::parseColorScheme(const TovikValueObject& scheme) {
  TovikBrightness brightness = parseBrightness(scheme.getText("brightness").value_or("light"));
  TovikColorScheme result =
      scheme.kindWord() == "fromSeed"
          ? seed::TonalSpotScheme(scheme.getColor("seedColor", quillon::Color(0xFF2196F3)).value, brightness)
                .toColorScheme()
          : TovikColorScheme::baseline(brightness);
  // The document's colours go in last and so win over the base. After a seed the related roles
  // keep their generated tones, while on a baseline an unset container follows the new accent when
  // it is resolved.
  for (int i = 0; i < kTovikColorRoleCount; ++i) {
    auto role = static_cast<TovikColorRole>(i);
    if (auto color = scheme.getOptionalColor(std::string(tovikColorRoleName(role))))
      result.setRole(role, *color);
  }
  result.brightness = brightness;
  return result;
}

}  // namespace tovik::render
