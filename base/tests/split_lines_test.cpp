/*
 * Checks that splitLines cuts only at line feeds, so n feeds give n + 1 lines, even for empty
 * text, and a carriage return stays in its line.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "base/text/split_lines.h"

namespace base {
namespace text_lines_test {

TEST(TextLines, SplitsAtEveryLineFeedKeepingEmptyAndCarriageReturnLines) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(splitLines(""), Lines{""});
  EXPECT_EQ(splitLines("a"), Lines{"a"});
  EXPECT_EQ(splitLines("a\n"), (Lines{"a", ""}));
  EXPECT_EQ(splitLines("a\n\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(splitLines("a\r\nb"), (Lines{"a\r", "b"}));
}

}  // namespace text_lines_test
}  // namespace base
