/*
 * Checks the UTF-8 helpers that count, cut and convert offsets in code points, UTF-16 units and
 * bytes, mostly with an emoji, which is one code point, two units and four bytes.
 */
#include "base/text/utf8.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Utf8, CountsCodePointsAndUtf16Units) {
  struct Case {
    std::string text;
    std::size_t codePoints;
    std::size_t units;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"Привет", 6, 6},
      {"a😀b", 3, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codePointCount(c.text), c.codePoints) << c.text;
    EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
  }
}

TEST(Utf8, Utf16CutKeepsUnpairedSurrogateAndRejoins) {
  const std::string text = "a😀b";
  // The cut falls between the emoji's halves, leaving a lone high surrogate that strict UTF-8
  // forbids. The joined halves become one pair again on the way through UTF-16.
  const std::string firstHalf = utf16Substring(text, 0, 2);
  EXPECT_EQ(utf16Length(firstHalf), 2u);
  EXPECT_EQ(toUtf16(firstHalf), (std::u16string{u'a', char16_t(0xD83D)}));
  const std::string secondHalf = utf16Substring(text, 2, 4);
  EXPECT_EQ(fromUtf16(toUtf16(firstHalf + secondHalf)), text);
  EXPECT_FALSE(isValidUtf8(firstHalf));
  EXPECT_TRUE(isValidUtf8(text));
}

TEST(Utf8, OffsetsConvertBetweenUnitsCodePointsAndBytes) {
  const std::string text = "я😀z";  // bytes: 2 + 4 + 1
  EXPECT_EQ(byteOffsetOfCodePoint(text, 2), 6u);
  EXPECT_EQ(byteOffsetOfUtf16Unit(text, 3), 6u);
  // An offset at the low half goes back to the emoji's first byte.
  EXPECT_EQ(byteOffsetOfUtf16Unit(text, 2), 2u);  // inside the pair
  EXPECT_EQ(utf16IndexOfByte(text, 6), 3u);
  EXPECT_EQ(codePointIndexOfByte(text, 6), 2u);
  EXPECT_EQ(codePointSubstring(text, 1, 3), "😀z");
}

TEST(Utf8, MalformedBytesDecodeAsReplacement) {
  const std::string bad = "a\xC3(\xFF";
  // 0xC3 needs a continuation byte, but "(" is none, so it is replaced alone and "(" is kept.
  EXPECT_EQ(toCodePoints(bad), (std::u32string{U'a', kReplacementCharacter, U'(', kReplacementCharacter}));
  EXPECT_FALSE(isValidUtf8(bad));
}

}  // namespace
}  // namespace base
