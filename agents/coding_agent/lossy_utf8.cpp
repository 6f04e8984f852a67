#include "agents/coding_agent/lossy_utf8.h"

namespace tovik::agents {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the sequence that `lead` opens, 0 for a byte that cannot lead one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool validSecond(unsigned char lead, unsigned char second) {
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return second >= 0x80 && second <= 0xBF;
}

// How many bytes at `at` form a valid character; 0 when malformed; -1 when cut off by the end.
int validPrefix(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  const std::size_t length = sequenceLength(lead);
  if (length == 0) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return -1;
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    const bool ok = i == 1 ? validSecond(lead, next) : (next >= 0x80 && next <= 0xBF);
    if (!ok) return 0;
  }
  return static_cast<int>(length);
}

// Decodes `bytes`; with `keepTail` a character cut off at the end is left in `tail`.
std::string decodeInto(std::string_view bytes, std::string* tail) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const int length = validPrefix(bytes, at);
    if (length > 0) {
      text.append(bytes.substr(at, static_cast<std::size_t>(length)));
      at += static_cast<std::size_t>(length);
    } else if (length < 0 && tail) {
      *tail = std::string(bytes.substr(at));
      return text;
    } else {
      text.append(kReplacement);
      ++at;
    }
  }
  return text;
}

}  // namespace

std::string decodeUtf8Lossy(std::string_view bytes) { return decodeInto(bytes, nullptr); }

std::string LossyUtf8Carry::decode(std::string_view chunk) {
  std::string bytes = std::move(carry_);
  carry_.clear();
  bytes.append(chunk);
  return decodeInto(bytes, &carry_);
}

}  // namespace tovik::agents
