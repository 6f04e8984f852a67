#pragma once

#include <string>
#include <string_view>

namespace tovik::analysis {

// Turns a document, packed or plain, into the plain indented form: one element per line, two
// spaces per level, names and references in full.
class TovikCompressor {
 public:
  // Throws what the parser throws.
  [[nodiscard]] std::string decompress(std::string_view text) const;
};

}  // namespace tovik::analysis
