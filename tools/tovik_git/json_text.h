#pragma once

// JSON text written straight from the values an answer holds, for answers of thousands of rows
// where a tree of them would cost more than the rows themselves. Written as the engine's other
// answers are: compact, characters past ASCII as they are, ill-formed UTF-8 as U+FFFD.

#include <cstdint>
#include <string>
#include <string_view>

namespace tovik_git {

void appendJsonString(std::string& out, std::string_view text);
void appendJsonInteger(std::string& out, std::int64_t value);

}  // namespace tovik_git
