#pragma once

#include <string_view>

namespace tovik::analysis {

// Whether the first character is a capital letter in any script: it is its own upper case and
// not its own lower case ("Ж" yes; "ж", "_" and "1" no). Macro names start this way.
[[nodiscard]] bool startsWithCapitalLetter(std::string_view text);

}  // namespace tovik::analysis
