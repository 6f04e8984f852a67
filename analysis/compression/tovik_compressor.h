#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tovik::analysis {

// The plain form would read differently (the reader carries an open argument list or a
// similar state from one line to the next); the caller keeps the text it has.
class DecompressError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns a document, packed or plain, into the plain indented form: one element per line, two
// spaces per level, names and references in full.
class TovikCompressor {
 public:
  // Throws what the parser throws, and DecompressError when the plain form would not read
  // back to the same tree or would be larger than 32 MB.
  [[nodiscard]] std::string decompress(std::string_view text) const;
};

}  // namespace tovik::analysis
