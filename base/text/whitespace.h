#pragma once

#include <string>
#include <string_view>

namespace base {

// JavaScript's white space for trim and \s: tab, line feed, vertical tab, form feed, carriage
// return, space, U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and
// U+FEFF. (Not U+0085 and not U+200B.)
bool isJsWhitespace(char32_t codePoint);

// As String#trim, #trimStart and #trimEnd.
std::string_view trim(std::string_view text);
std::string_view trimStart(std::string_view text);
std::string_view trimEnd(std::string_view text);

}  // namespace base
