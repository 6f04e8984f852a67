#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor_ui {

// The studio's colour texts: "#RRGGBB" for opaque colours, "#AARRGGBB" otherwise.
struct TovikColor {
  // "#", "0x" or "0X" and hex digits, blanks around allowed; six digits are opaque, eight carry
  // their alpha, any other count keeps the low six digits, opaque. Signs are not accepted.
  static std::optional<std::uint32_t> parse(std::string_view text);
  static std::string format(std::uint32_t argb);
};

}  // namespace tovik::editor_ui
