#pragma once

#include <string_view>

namespace tovik::analysis {

// Whether the web page's size reader takes the written size: a number ("10", "12.5"), or a
// number with one of px, svw, svh, lvw, lvh, dvw, dvh, vmin, vmax, vw, vh or % ("4svh", "50%").
// Font-relative units (rem, em) are not sizes there.
[[nodiscard]] bool isCssSizeLength(std::string_view text);

}  // namespace tovik::analysis
