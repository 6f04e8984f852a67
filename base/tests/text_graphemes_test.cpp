#include <gtest/gtest.h>

#include "base/text/graphemes.h"

namespace base {
namespace {

TEST(TextGraphemes, ClustersJoinWhatReadsAsOneCharacter) {
  // e + combining acute, a flag (two regional indicators), a family joined by ZWJ, a
  // skin-tone modifier, CR LF, and a Hangul syllable made of jamo.
  const std::string text = "e\u0301🇫🇷👨‍👩‍👧👍🏽\r\n\u1100\u1161x";
  const std::vector<std::string> expected = {"e\u0301",      "🇫🇷", "👨‍👩‍👧", "👍🏽", "\r\n",
                                             "\u1100\u1161", "x"};
  EXPECT_EQ(splitGraphemes(text), expected);
  EXPECT_EQ(graphemeCount(text), expected.size());
  EXPECT_EQ(graphemeBoundaries(text), (std::vector<std::size_t>{0, 2, 6, 14, 18, 20, 22, 23}));
  EXPECT_EQ(graphemeBoundaries(""), (std::vector<std::size_t>{0}));
  EXPECT_EQ(graphemeCount(""), 0u);
}

TEST(TextGraphemes, NextAndPreviousFromInsideACluster) {
  const std::string text = "a😀e\u0301b";  // boundaries 0, 1, 3, 5, 6
  EXPECT_EQ(nextGraphemeBoundary(text, 0), 1u);
  EXPECT_EQ(nextGraphemeBoundary(text, 1), 3u);
  EXPECT_EQ(nextGraphemeBoundary(text, 2), 3u);  // inside the surrogate pair
  EXPECT_EQ(nextGraphemeBoundary(text, 4), 5u);  // between e and its accent
  EXPECT_EQ(nextGraphemeBoundary(text, 6), 6u);
  EXPECT_EQ(nextGraphemeBoundary(text, 99), 6u);
  EXPECT_EQ(previousGraphemeBoundary(text, 6), 5u);
  EXPECT_EQ(previousGraphemeBoundary(text, 5), 3u);
  EXPECT_EQ(previousGraphemeBoundary(text, 4), 3u);
  EXPECT_EQ(previousGraphemeBoundary(text, 2), 1u);
  EXPECT_EQ(previousGraphemeBoundary(text, 0), 0u);
  EXPECT_EQ(previousGraphemeBoundary(text, 99), 6u);
}

}  // namespace
}  // namespace base
