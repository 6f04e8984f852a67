#pragma once

#include <string>
#include <string_view>

namespace base {

// The text with &, <, >, " and ' as character references: safe inside an element and inside
// an attribute's value in either quotes.
std::string htmlEscaped(std::string_view text);

}  // namespace base
