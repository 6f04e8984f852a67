#pragma once

// Writing JSON text piece by piece, for answers written straight to text without a value tree.

#include <string>
#include <string_view>

namespace base {

// Appends `text` as a JSON string, quotes included, escaped as writeCompactJson escapes it.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace base
