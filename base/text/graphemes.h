#pragma once

// Extended grapheme clusters (Unicode text segmentation, UAX #29): what a reader sees as
// one character, such as a surrogate pair, a letter with combining marks or an emoji
// sequence. Positions are UTF-16 unit indexes, as elsewhere in the code base.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Every boundary from 0 to the text's UTF-16 length, both included (just {0} for "").
std::vector<std::size_t> graphemeBoundaries(std::string_view text);
std::size_t graphemeCount(std::string_view text);
std::vector<std::string> splitGraphemes(std::string_view text);

// The first boundary after `index` (the end of the cluster holding it); the length when
// `index` is at or past the end.
std::size_t nextGraphemeBoundary(std::string_view text, std::size_t index);
// The last boundary before `index` (the start of the cluster holding it); 0 at or below 0.
std::size_t previousGraphemeBoundary(std::string_view text, std::size_t index);

}  // namespace base
