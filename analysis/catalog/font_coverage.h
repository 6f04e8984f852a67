#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// The writing scripts a font file has glyphs for, read from its character map alone.
class FontCoverage {
 public:
  // "latin", "cyrillic", "greek", "arabic", "hebrew", "cjk", with the character that proves each.
  struct Script {
    std::string_view id;
    char32_t sample;
  };
  [[nodiscard]] static std::span<const Script> scripts();

  // The scripts whose sample character the map covers, in the order of `scripts()`; none when the
  // file is no single TrueType or OpenType font or has no usable character map.
  [[nodiscard]] static std::optional<std::vector<std::string>> scriptsOf(std::span<const std::uint8_t> bytes);

  // The Russian genitive name of a script ("кириллицы"); an unknown identifier as it is.
  [[nodiscard]] static std::string russianNameOf(std::string_view script);
};

}  // namespace tovik::analysis
