#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace base::crypto {

// The 32-byte SHA-256 digest.
std::vector<std::uint8_t> sha256Of(std::span<const std::uint8_t> bytes);
// Two lower-case hexadecimal digits per byte.
std::string hexOf(std::span<const std::uint8_t> bytes);
// The 32-byte SHA-256 of a file's content, read a block at a time so that the file is never
// held whole. Throws FileError when it cannot be read.
std::vector<std::uint8_t> sha256OfFile(const std::string& path);

}  // namespace base::crypto
