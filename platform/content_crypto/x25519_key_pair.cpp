/*
 * Builds a key pair from a private key, keeping the seed unchanged and computing the public half
 * from it after the length check.
 */
#include "platform/content_crypto/x25519_key_pair.h"

#include <stdexcept>

#include "base/crypto/crypto_primitives.h"

namespace tovik::platform {

X25519KeyPair X25519KeyPair::fromSeed(const std::vector<std::uint8_t>& seed) {
  if (seed.size() != 32) throw std::runtime_error("an X25519 private key has 32 bytes");
  return {seed, base::crypto::x25519PublicKey(seed)};
}

}  // namespace tovik::platform
