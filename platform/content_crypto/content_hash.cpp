/*
 * Turns bytes into hexadecimal text and back and computes SHA-256 digests, each call working on
 * its arguments alone with no shared state.
 */
#include "platform/content_crypto/content_hash.h"

#include <openssl/sha.h>

namespace tovik::platform {
namespace {

// Gives -1 for a character that is not hexadecimal, a value no digit has, so unhex can test for
// less than zero.
int contentHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::optional<Bytes> unhex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = contentHexDigit(text[i]), low = contentHexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The first digit is the high half: "4A" gives 4 * 16 + 10 = 74, which hex writes back as
    // "4a".
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

Bytes sha256Of(std::span<const std::uint8_t> bytes) {
  Bytes digest(SHA256_DIGEST_LENGTH);
  SHA256(bytes.data(), bytes.size(), digest.data());
  return digest;
}

}  // namespace tovik::platform
