#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovik::project {

// Reads the icon names of a ligature icon font (OpenType or TrueType) from its cmap and GSUB
// tables. No shaping, no rendering.
class IconFontGlyphs {
 public:
  // Every word a ligature of the font forms, in the order found, each once. Never fails:
  // malformed or truncated data gives an empty list.
  static std::vector<std::string> ligatureNames(std::span<const uint8_t> font);
};

}  // namespace tovik::project
