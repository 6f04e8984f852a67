#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::tools {

// Makes the program's settings block with a key pair made for this one build: the text
// enciphered with the private key (RSA, PKCS #1 v1.5 block type 1, one block per 245 bytes),
// the DER public key, and the key's length as two big-endian bytes. The private key is
// forgotten afterwards.
class SettingsBlockWriter {
 public:
  // Throws std::invalid_argument when `settings` is not an object or holds "buildPrivateKey":
  // key material never goes into the program.
  static std::vector<std::uint8_t> write(const base::Json& settings, int keyBits = 2048);
  // Any text, for tests of the reader.
  static std::vector<std::uint8_t> writeText(const std::string& text, int keyBits = 2048);
  // A C++ source defining tovik::app::compiledSettingsBlock() over the block.
  static std::string cppSource(const std::vector<std::uint8_t>& block);
};

}  // namespace tovik::tools
