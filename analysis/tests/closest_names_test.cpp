#include "analysis/actions/closest_names.h"

#include <gtest/gtest.h>

#include "analysis/actions/fix_narrative.h"

namespace tovik::analysis {
namespace {

TEST(Levenshtein, Distances) {
  EXPECT_EQ(levenshtein("kitten", "sitting"), 3);
  EXPECT_EQ(levenshtein("", "abc"), 3);
  EXPECT_EQ(levenshtein("abc", ""), 3);
  EXPECT_EQ(levenshtein("", ""), 0);
  EXPECT_EQ(levenshtein("same", "same"), 0);
  EXPECT_EQ(levenshtein("text", "Text"), 1);
  // Units, not bytes: one Cyrillic letter is one edit, an emoji is two units.
  EXPECT_EQ(levenshtein("Текст", "Текст"), 0);
  EXPECT_EQ(levenshtein("дом", "дым"), 1);
  EXPECT_EQ(levenshtein("a", "😀"), 2);
}

TEST(ClosestNames, OrderLimitAndDistance) {
  const std::vector<std::string> candidates{"Column", "Row", "Colour"};
  EXPECT_EQ(closestNames("Colum", candidates), (std::vector<std::string>{"Column", "Colour"}));
  EXPECT_EQ(closestNames("Colum", candidates, {.limit = 3, .maxDistance = 1}), (std::vector<std::string>{"Column"}));
  const std::vector<std::string> ties{"ab", "ba", "ac", "ad", "ab"};
  EXPECT_EQ(closestNames("aa", ties, {.limit = 2, .maxDistance = 1}), (std::vector<std::string>{"ab", "ba"}));
  EXPECT_EQ(closestNames("ab", ties), (std::vector<std::string>{"ab", "ab", "ac"}));
}

TEST(FixNarrative, Wording) {
  const FixNarrative renamed{FixSubject::parameter, "colr", "color", "Text", CommentScope::line};
  EXPECT_EQ(renamed.willDo(), "did you mean 'color'? Fix renames it.");
  EXPECT_EQ(renamed.willDoRu(), "возможно, имелось в виду “color”? Автопочинка переименует.");
  EXPECT_EQ(renamed.didDo(), "Renamed unknown parameter 'colr' to 'color' on 'Text'.");

  const FixNarrative commented{FixSubject::macroArgument, "zz", std::nullopt, std::nullopt, CommentScope::subtree};
  EXPECT_EQ(commented.willDo(), "no close match; Fix comments out its subtree.");
  EXPECT_EQ(commented.willDoRu(), "близкого имени нет; автопочинка закомментирует поддерево.");
  EXPECT_EQ(commented.didDo(), "No close match for macro argument 'zz' — commented out its subtree.");
  EXPECT_EQ((FixNarrative{FixSubject::nestedParameter, "x", "y", {}, CommentScope::line}).didDo(),
            "Renamed unknown nested parameter 'x' to 'y'.");
}

}  // namespace
}  // namespace tovik::analysis
