#pragma once

#include <string>
#include <string_view>

namespace tovik::agents {

// `bytes` as UTF-8 with every malformed sequence replaced by U+FFFD.
std::string decodeUtf8Lossy(std::string_view bytes);

// Decodes a stream of byte chunks: a character cut at the end of a chunk waits for the next one,
// anything else malformed becomes U+FFFD.
class LossyUtf8Carry {
 public:
  std::string decode(std::string_view chunk);

 private:
  std::string carry_;
};

}  // namespace tovik::agents
