#pragma once

#include <string>
#include <vector>

namespace tovik::git {

// Splits a byte stream into lines at "\n", "\r\n" or "\r", decoding it as strict UTF-8. Lines
// that are blank after trimming are dropped; the others are given untrimmed.
class NdjsonLines {
 public:
  // The lines this chunk completes. Throws std::runtime_error for malformed UTF-8; the bytes
  // read so far are then dropped and the stream goes on with the next chunk.
  std::vector<std::string> feed(const std::string& bytes);
  // The last line when the stream ends without a line break.
  std::vector<std::string> finish();

 private:
  void emit(std::vector<std::string>& lines);
  std::string pending_;
  std::string undecoded_;
  bool afterCarriageReturn_ = false;
};

}  // namespace tovik::git
