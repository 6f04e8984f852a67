#pragma once

#include <string_view>
#include <vector>

namespace base {

// The lines of a text split at each "\n" (a "\r" stays on its line); n line feeds give n + 1 lines,
// so an empty text is one empty line and a final line feed gives an empty last line.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace base
