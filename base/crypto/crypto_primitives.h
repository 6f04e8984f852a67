#pragma once

// The platform cryptography the content runtime needs, over OpenSSL and zlib.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace base::crypto {

using ByteSpan = std::span<const std::uint8_t>;

// RFC 8032 verification; false for a key that is not 32 bytes or a signature that is not 64.
bool ed25519Verify(ByteSpan publicKey, ByteSpan message, ByteSpan signature);
// The public key of a 32-byte X25519 private key.
std::vector<std::uint8_t> x25519PublicKey(ByteSpan privateKey);
// The RFC 7748 shared secret; throws std::runtime_error when the peer key is unusable.
std::vector<std::uint8_t> x25519Shared(ByteSpan privateKey, ByteSpan peerPublicKey);
// RFC 5869 with HMAC-SHA-256.
std::vector<std::uint8_t> hkdfSha256(ByteSpan inputKey, ByteSpan salt, ByteSpan info, std::size_t length);
// AES-256-GCM with a 12-byte zero nonce and no associated data; none when the tag does not hold.
std::optional<std::vector<std::uint8_t>> aesGcmOpen(ByteSpan key, ByteSpan ciphertext, ByteSpan tag);
// `bytes` bytes from the system's secure random source, as lowercase hex; throws
// std::runtime_error when the source gives none.
std::string randomHex(std::size_t bytes);
// An RFC 1950 stream's content; none when it does not inflate completely.
std::optional<std::vector<std::uint8_t>> zlibInflate(ByteSpan stream);

}  // namespace base::crypto
