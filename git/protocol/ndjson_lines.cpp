#include "git/protocol/ndjson_lines.h"

#include <stdexcept>

namespace tovik::git {
namespace {

// Bytes of the sequence a lead byte starts; 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool validSequence(const std::string& bytes, size_t at, size_t length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
  }
  if (length == 3) {
    if (byte(0) == 0xE0 && byte(1) < 0xA0) return false;  // overlong
    if (byte(0) == 0xED && byte(1) > 0x9F) return false;  // surrogate
  }
  if (length == 4) {
    if (byte(0) == 0xF0 && byte(1) < 0x90) return false;
    if (byte(0) == 0xF4 && byte(1) > 0x8F) return false;
  }
  return true;
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t\f\v") == std::string::npos; }

// Where the run of plain ASCII text (no line end) that starts at `at` ends.
size_t plainRunEnd(const std::string& bytes, size_t at) {
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x80 || byte == '\n' || byte == '\r') break;
    ++at;
  }
  return at;
}

}  // namespace

void NdjsonLines::emit(std::vector<std::string>& lines) {
  if (!blank(pending_)) lines.push_back(std::move(pending_));
  pending_.clear();
}

std::vector<std::string> NdjsonLines::feed(const std::string& chunk) {
  // Only a character split across chunks needs the two joined.
  std::string joined;
  if (!undecoded_.empty()) {
    joined = undecoded_ + chunk;
    undecoded_.clear();
  }
  const std::string& bytes = joined.empty() ? chunk : joined;
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < bytes.size()) {
    // Plain text is taken a run at a time, not a character at a time.
    if (const size_t end = plainRunEnd(bytes, i); end > i) {
      afterCarriageReturn_ = false;
      pending_.append(bytes, i, end - i);
      i = end;
      continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = sequenceLength(lead);
    if (length == 0) {
      pending_.clear();
      afterCarriageReturn_ = false;
      throw std::runtime_error("malformed UTF-8 from the git engine");
    }
    if (i + length > bytes.size()) {
      undecoded_ = bytes.substr(i);  // the rest of the character comes with the next chunk
      break;
    }
    if (!validSequence(bytes, i, length)) {
      pending_.clear();
      afterCarriageReturn_ = false;
      throw std::runtime_error("malformed UTF-8 from the git engine");
    }
    const char c = bytes[i];
    if (c == '\n') {
      if (!afterCarriageReturn_) emit(lines);
      afterCarriageReturn_ = false;
    } else if (c == '\r') {
      emit(lines);
      afterCarriageReturn_ = true;
    } else {
      afterCarriageReturn_ = false;
      pending_.append(bytes, i, length);
    }
    i += length;
  }
  return lines;
}

std::vector<std::string> NdjsonLines::finish() {
  std::vector<std::string> lines;
  if (!undecoded_.empty()) {
    undecoded_.clear();
    pending_.clear();
    throw std::runtime_error("the git engine's output ended inside a character");
  }
  emit(lines);
  return lines;
}

}  // namespace tovik::git
