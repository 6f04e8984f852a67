#pragma once

#include <string>
#include <string_view>

namespace tovik_git {

// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes, overlong
// forms, surrogates or values past U+10FFFF.
bool isWellFormedUtf8(std::string_view text);

// The text with every ill-formed byte replaced by U+FFFD.
std::string withUtf8Repaired(std::string_view text);

}  // namespace tovik_git
