#pragma once

// Opening the project key sealed to this build, and restoring one file of a revision with it.
// Failures throw ContentCryptoException.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content_crypto/manifest_file.h"
#include "platform/content_crypto/x25519_key_pair.h"

namespace tovik::platform {

// The HKDF labels; the sealing side uses the same texts.
inline constexpr std::string_view kSealKeyLabel = "tovik-seal-v1";
inline constexpr std::string_view kFileKeyLabel = "tovik-file-v1";

// Ephemeral public key (32 bytes), AES-256-GCM ciphertext, tag (16 bytes).
std::vector<std::uint8_t> openProjectKey(const X25519KeyPair& keys, const std::vector<std::uint8_t>& sealed);

class ContentKeys {
 public:
  // The key of every file whose pack has this SHA-256.
  static std::vector<std::uint8_t> derive(const std::vector<std::uint8_t>& projectKey,
                                          const std::vector<std::uint8_t>& packSha256);
};

// The pack inside an encrypted blob, checked against its declared hash.
std::vector<std::uint8_t> decryptFileBytes(const std::vector<std::uint8_t>& blob,
                                           const std::vector<std::uint8_t>& packSha256,
                                           const std::vector<std::uint8_t>& projectKey);
// A file's content from its stored blob.
std::vector<std::uint8_t> restoreFile(const std::vector<std::uint8_t>& blob, const ManifestFile& entry,
                                      const std::vector<std::uint8_t>& projectKey);

}  // namespace tovik::platform
