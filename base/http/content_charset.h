#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// The charset parameter of a Content-Type value, in lower case without quotes; none when absent.
[[nodiscard]] std::optional<std::string> charsetOfContentType(std::string_view contentType);

// Body bytes as UTF-8 text: decoded from `charset` when it names another encoding the system
// knows, else read as UTF-8. Bytes that do not decode become U+FFFD.
std::string decodeBody(std::string_view bytes, const std::optional<std::string>& charset);

}  // namespace base
