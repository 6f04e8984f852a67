/*
 * Unwraps the project key with this build's X25519 private key, then uses it to decrypt and check
 * the files of a revision. Each file key is derived from the project key and the SHA-256 of the
 * file's pack, so the manifest entry is needed to find the key as well as to check the result. A
 * failed length, authentication, hash or inflate check throws, so no partial bytes are returned.
 */
#include "platform/content_crypto/content_keys.h"

#include <span>

#include "base/crypto/crypto_primitives.h"
#include "platform/content_crypto/content_crypto_exception.h"
#include "platform/content_crypto/content_hash.h"

namespace tovik::platform {
namespace {

constexpr std::size_t kContentTagBytes = 16;
constexpr std::size_t kContentPublicKeyBytes = 32;

std::vector<std::uint8_t> contentKeyInfo(std::string_view label, std::span<const std::uint8_t> tail) {
  std::vector<std::uint8_t> info(label.begin(), label.end());
  info.insert(info.end(), tail.begin(), tail.end());
  return info;
}

}  // namespace

std::vector<std::uint8_t> openProjectKey(const X25519KeyPair& keys, const std::vector<std::uint8_t>& sealed) {
  // Equality is refused too, so that at least one ciphertext byte remains: 48 bytes are too short,
  // while a sealed 32-byte key takes 32 + 32 + 16 = 80.
  if (sealed.size() <= kContentPublicKeyBytes + kContentTagBytes)
    throw ContentCryptoException("sealed key is too short to be one");
  const std::span<const std::uint8_t> bytes(sealed);
  const auto ephemeral = bytes.first(kContentPublicKeyBytes);
  const auto ciphertext =
      bytes.subspan(kContentPublicKeyBytes, sealed.size() - kContentPublicKeyBytes - kContentTagBytes);
  const auto tag = bytes.last(kContentTagBytes);
  const std::vector<std::uint8_t> shared = base::crypto::x25519Shared(keys.privateKey, ephemeral);
  std::vector<std::uint8_t> info = contentKeyInfo(kSealKeyLabel, ephemeral);
  // The info is label, ephemeral key, own public key, in that order; another order, or a public
  // key that does not belong to the private one, derives a different key and authentication fails.
  info.insert(info.end(), keys.publicKey.begin(), keys.publicKey.end());
  const std::vector<std::uint8_t> openingKey = base::crypto::hkdfSha256(shared, {}, info, 32);
  std::optional<std::vector<std::uint8_t>> projectKey = base::crypto::aesGcmOpen(openingKey, ciphertext, tag);
  if (!projectKey) throw ContentCryptoException("sealed key failed authentication");
  return std::move(*projectKey);
}

std::vector<std::uint8_t> ContentKeys::derive(const std::vector<std::uint8_t>& projectKey,
                                              const std::vector<std::uint8_t>& packSha256) {
  return base::crypto::hkdfSha256(projectKey, {}, contentKeyInfo(kFileKeyLabel, packSha256), 32);
}

std::vector<std::uint8_t> decryptFileBytes(const std::vector<std::uint8_t>& blob,
                                           const std::vector<std::uint8_t>& packSha256,
                                           const std::vector<std::uint8_t>& projectKey) {
  // A blob of exactly 16 bytes passes this test, being an empty pack with its tag.
  if (blob.size() < kContentTagBytes)
    throw ContentCryptoException("blob is shorter than its authentication tag");
  const std::span<const std::uint8_t> bytes(blob);
  std::optional<std::vector<std::uint8_t>> pack =
      base::crypto::aesGcmOpen(ContentKeys::derive(projectKey, packSha256),
                               bytes.first(blob.size() - kContentTagBytes), bytes.last(kContentTagBytes));
  if (!pack) throw ContentCryptoException("blob failed authentication");
  // Authentication shows that the blob fits the derived key; this comparison ties the decrypted
  // bytes to the manifest entry.
  if (sha256Of(*pack) != packSha256) {
    throw ContentCryptoException("decrypted content does not match the hash the manifest declared");
  }
  return std::move(*pack);
}

std::vector<std::uint8_t> restoreFile(const std::vector<std::uint8_t>& blob, const ManifestFile& entry,
                                      const std::vector<std::uint8_t>& projectKey) {
  // Comes first, so an entry without a known codec throws even when it is not encrypted.
  if (!entry.codec) throw ContentCryptoException("unknown codec: this build cannot read the file");
  if (!entry.encrypted) {
    if (sha256Of(blob) != entry.blobSha256) {
      throw ContentCryptoException("unencrypted asset does not match the hash the manifest declared");
    }
    return blob;
  }
  std::vector<std::uint8_t> pack = decryptFileBytes(blob, entry.packSha256, projectKey);
  // These two return the decrypted bytes as they are; deflate and packedDeflate go on to
  // zlibInflate.
  if (*entry.codec == ContentCodec::none || *entry.codec == ContentCodec::packed) return pack;
  std::optional<std::vector<std::uint8_t>> content = base::crypto::zlibInflate(pack);
  if (!content) throw ContentCryptoException("file did not decompress");
  return std::move(*content);
}

}  // namespace tovik::platform
