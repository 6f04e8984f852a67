#include <gtest/gtest.h>

#include "base/text/whitespace.h"

namespace base {
namespace {

TEST(TextWhitespace, TrimsJavaScriptWhitespaceOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   ", ""},
      {" \t\n\v\f\r a b \r\n", "a b"},
      {"\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000\ufeffx\u3000", "x"},
      {"\u200bx\u200b", "\u200bx\u200b"},  // zero-width space is not white space
      {"\u0085x\u0085", "\u0085x\u0085"},  // nor is NEL
      {"é ", "é"},
      {"日本\u3000", "日本"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(trim(input), expected) << input;
  EXPECT_EQ(trimStart("  a  "), "a  ");
  EXPECT_EQ(trimEnd("  a  "), "  a");
  // A stray continuation byte at the end is not taken for part of a space.
  EXPECT_EQ(trimEnd("a\x80 "), "a\x80");
}

TEST(TextWhitespace, ClassifiesCodePoints) {
  for (const char32_t c : {U'\t', U' ', U'\u00a0', U'\u2005', U'\ufeff'})
    EXPECT_TRUE(isJsWhitespace(c)) << static_cast<unsigned>(c);
  for (const char32_t c : {U'a', U'\u0085', U'\u200b', U'\u180e', U'\0'})
    EXPECT_FALSE(isJsWhitespace(c)) << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace base
