#pragma once

#include <cstdint>
#include <vector>

namespace tovik::platform {

// This build's X25519 key pair, made from its 32-byte private key.
struct X25519KeyPair {
  std::vector<std::uint8_t> privateKey;
  std::vector<std::uint8_t> publicKey;

  // Throws std::runtime_error for a seed that is not 32 bytes.
  static X25519KeyPair fromSeed(const std::vector<std::uint8_t>& seed);
};

}  // namespace tovik::platform
