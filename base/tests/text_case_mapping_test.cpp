#include <gtest/gtest.h>

#include "base/text/case_mapping.h"

namespace base {
namespace {

TEST(TextCaseMapping, MapsLikeJavaScript) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"", "", ""},
      {"Hello, World 42", "HELLO, WORLD 42", "hello, world 42"},
      {"straße", "STRASSE", "straße"},
      {"Привет Мир", "ПРИВЕТ МИР", "привет мир"},
      {"ΣΑΣ ΟΔΟΣ", "ΣΑΣ ΟΔΟΣ", "σας οδος"},  // final sigma at word ends
      {"Iıİi", "IIİI", "iıi̇i"},              // no Turkish rules: İ lowers to i + combining dot
      {"ŉ ǰ", "ʼN J̌", "ŉ ǰ"},                // one character becomes two
      {"ﬁ", "FI", "ﬁ"},
      {"😀 ǅ", "😀 Ǆ", "😀 ǆ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUpperCase(c.text), c.upper) << c.text;
    EXPECT_EQ(toLowerCase(c.text), c.lower) << c.text;
  }
}

TEST(TextCaseMapping, UnpairedSurrogateSurvives) {
  const std::string text =
      "a\xED\xA0\x80"
      "b";
  EXPECT_EQ(toUpperCase(text),
            "A\xED\xA0\x80"
            "B");
}

}  // namespace
}  // namespace base
