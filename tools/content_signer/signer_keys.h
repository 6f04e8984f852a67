#pragma once

// The signing side of the content cryptography: what the content service does to make what the
// studio verifies and opens.

#include <cstdint>
#include <string>
#include <vector>

namespace tovik::content_signer {

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(std::size_t count);
Bytes bytesOf(const std::string& text);

struct Ed25519Key {
  Bytes privateKey;
  Bytes publicKey;

  static Ed25519Key generate();
  // Throws std::runtime_error for a private key that is not 32 bytes.
  static Ed25519Key fromPrivate(const Bytes& privateKey);
  Bytes sign(const Bytes& message) const;
};

// AES-256-GCM with a 12-byte zero nonce: ciphertext followed by the 16-byte tag.
Bytes aesGcmSeal(const Bytes& key, const Bytes& plain);
// An RFC 1950 stream of `content`.
Bytes deflated(const Bytes& content);
// The project key sealed to a recipient's X25519 public key: ephemeral public key, ciphertext, tag.
Bytes sealFor(const Bytes& recipientPublic, const Bytes& projectKey);

}  // namespace tovik::content_signer
