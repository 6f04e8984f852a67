#include "base/text/utf8_stream_decoder.h"

namespace base {

void Utf8StreamDecoder::fail(std::string_view why) const {
  throw Utf8DecodeError("Invalid UTF-8 at byte " + std::to_string(offset_) + ": " + std::string(why));
}

std::string Utf8StreamDecoder::decode(std::string_view bytes) {
  std::string text;
  text.reserve(partial_.size() + bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (expected_ == 0) {
      // Runs of ASCII are copied whole: they are most of what arrives.
      std::size_t run = i;
      while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
      text.append(bytes.data() + i, run - i);
      offset_ += run - i;
      i = run;
      if (i == bytes.size()) break;
      const auto lead = static_cast<unsigned char>(bytes[i]);
      low_ = 0x80;
      high_ = 0xBF;
      if (lead >= 0xC2 && lead <= 0xDF) {
        expected_ = 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected_ = 3;
        if (lead == 0xE0) low_ = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high_ = 0x9F;  // surrogates
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected_ = 4;
        if (lead == 0xF0) low_ = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high_ = 0x8F;  // past U+10FFFF
      } else {
        fail("not a leading byte");
      }
      partial_.assign(1, static_cast<char>(lead));
      ++offset_;
      ++i;
      continue;
    }
    const auto next = static_cast<unsigned char>(bytes[i]);
    const bool second = partial_.size() == 1;
    if (next < (second ? low_ : 0x80) || next > (second ? high_ : 0xBF)) fail("not a continuation byte");
    partial_.push_back(static_cast<char>(next));
    ++offset_;
    ++i;
    if (partial_.size() == expected_) {
      text += partial_;
      partial_.clear();
      expected_ = 0;
    }
  }
  return text;
}

Utf8StreamDecoder::Prefix Utf8StreamDecoder::decodeValid(std::string_view bytes) {
  const Utf8StreamDecoder before = *this;
  try {
    return {decode(bytes), false};
  } catch (const Utf8DecodeError&) {
  }
  // Only on the failing chunk: again a byte at a time, up to the byte that fails.
  *this = before;
  Prefix prefix;
  prefix.malformed = true;
  for (const char byte : bytes) {
    Utf8StreamDecoder step = *this;
    try {
      prefix.text += step.decode(std::string_view(&byte, 1));
    } catch (const Utf8DecodeError&) {
      break;
    }
    *this = step;
  }
  return prefix;
}

void Utf8StreamDecoder::finish() const {
  if (expected_ != 0) fail("the input ends inside a character");
}

}  // namespace base
