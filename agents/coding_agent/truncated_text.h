#pragma once

#include <cstddef>
#include <string>

namespace tovik::agents {

// The text when it has at most `limit` characters, else its first `limit` followed by
// "…(+" and the number cut off, ")".
std::string truncated(const std::string& text, std::size_t limit);

}  // namespace tovik::agents
