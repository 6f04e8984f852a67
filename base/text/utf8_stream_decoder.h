#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

// Bytes that are not UTF-8: an invalid byte, an overlong form, a surrogate, a code point past
// U+10FFFF, or a sequence cut off at the end of the input.
class Utf8DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict UTF-8 over a stream of byte chunks: a character split between chunks is held back until
// its last byte comes, and malformed input fails instead of being replaced.
class Utf8StreamDecoder {
 public:
  // The text completed by this chunk. Throws Utf8DecodeError at the first malformed byte.
  std::string decode(std::string_view bytes);
  // The input has ended: throws Utf8DecodeError when a character was left unfinished.
  void finish() const;

  // The text of this chunk before its first malformed byte, and whether one came: a reader keeps
  // what was text before it fails.
  struct Prefix {
    std::string text;
    bool malformed = false;
  };
  Prefix decodeValid(std::string_view bytes);

 private:
  [[noreturn]] void fail(std::string_view why) const;

  // The bytes of the character being read, its expected length and the bounds of its second byte.
  std::string partial_;
  std::size_t expected_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
  std::size_t offset_ = 0;
};

}  // namespace base
