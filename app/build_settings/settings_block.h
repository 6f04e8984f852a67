#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::app {

// The build settings as the program carries them: the payload enciphered with the build's
// private key (RSA, PKCS #1 v1.5 block type 1, 256-byte blocks), the DER public key
// (a sequence of modulus and exponent; the modulus 2048 bits), and the key's length in bytes as
// a 16-bit big-endian number at the very end. A 2048-bit key is longer than one byte can
// count, hence two.
class SettingsBlock {
 public:
  static constexpr std::size_t kKeySize = 256;
  static constexpr std::size_t kLengthBytes = 2;

  // The deciphered settings object. Throws StateError "Failed to load table data: …" with the
  // step that failed.
  static base::Json decode(std::span<const std::uint8_t> block);
};

// The block compiled into this program (written at build time by tools/build_settings).
std::span<const std::uint8_t> compiledSettingsBlock();

}  // namespace tovik::app
