#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Standard Base64 (RFC 4648, "+/" with "=" padding).
std::string encodeBase64(std::string_view bytes);
// None for a text that is not valid padded Base64.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace base
