#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::platform {

using Bytes = std::vector<std::uint8_t>;

// Two lower-case hexadecimal digits per byte.
std::string hex(std::span<const std::uint8_t> bytes);
// None for an empty text, an odd length or a pair that is not hexadecimal; either case reads.
std::optional<Bytes> unhex(std::string_view text);
// The 32-byte SHA-256 digest.
Bytes sha256Of(std::span<const std::uint8_t> bytes);

}  // namespace tovik::platform
