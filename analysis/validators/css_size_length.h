#pragma once

#include <string_view>

namespace tovik::analysis {

// Whether a written size is a number or a CSS length ("10", "1.5rem", "50%", "10vw"): what a
// web page can place as a width, height or gap.
[[nodiscard]] bool isCssSizeLength(std::string_view text);

}  // namespace tovik::analysis
