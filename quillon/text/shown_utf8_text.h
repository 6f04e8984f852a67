#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The text with every byte that does not begin or continue a whole UTF-8 character shown as
// U+FFFD: the text layout takes nothing else, and a text from outside may hold anything.
std::string shownUtf8Text(std::string_view text);

}  // namespace quillon
