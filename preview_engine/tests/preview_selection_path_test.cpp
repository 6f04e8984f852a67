#include <gtest/gtest.h>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "preview_engine/client/preview_selection_path.h"

namespace tovik::preview_engine {
namespace preview_selection_path_test {

TEST(PreviewBadgeLabel, JoinsNameAndRoundedSizeOnlyForTheSelection) {
  EXPECT_EQ(badgeLabel(std::string("Card"), true, {127.4, 63.6}), "Card · 127 × 64");
  EXPECT_EQ(badgeLabel(std::nullopt, true, {10, 20}), "10 × 20");
  EXPECT_EQ(badgeLabel(std::string("Card"), false, {10, 20}), "Card");
  EXPECT_EQ(badgeLabel(std::nullopt, false, {10, 20}), "");
}

TEST(PreviewDrill, RepeatedPicksWithinSixPixelsGoOutwardAndStopAtTheOutermost) {
  EXPECT_TRUE(samePickPoint(quillon::Offset(10, 10), {16, 10}));
  EXPECT_FALSE(samePickPoint(quillon::Offset(10, 10), {16.01, 10}));
  EXPECT_FALSE(samePickPoint(std::nullopt, {10, 10}));
  EXPECT_EQ(drillIndex(3, 0, true), 1);
  EXPECT_EQ(drillIndex(3, 2, true), 2);
  EXPECT_EQ(drillIndex(3, 2, false), 0);
}

// Listing of tags: depth per node, as the screen facts give them.
class PreviewTagPaths : public ::testing::Test {
 protected:
  // A(0) > B(1) > C(2), B2(1); D(0)
  void SetUp() override {
    const int depths[] = {0, 1, 2, 1, 0};
    const auto children = document->childElements();
    for (size_t i = 0; i < 5; ++i) ordered.push_back({depths[i], children.at(i)});
  }
  language::TovikRootElementPtr document =
      language::TovikElementParser::fromString("A\nB\nC\nB2\nD\n");
  std::vector<OrderedElement> ordered;
};

TEST_F(PreviewTagPaths, APathGivesTheOrdinalsFromTheRootAndLeadsBack) {
  EXPECT_EQ(tagPathTo(ordered, ordered[2].element.get()), (TagPath{0, 0, 0}));
  EXPECT_EQ(tagPathTo(ordered, ordered[3].element.get()), (TagPath{0, 1}));
  EXPECT_EQ(tagPathTo(ordered, ordered[4].element.get()), (TagPath{1}));
  EXPECT_EQ(tagPathTo(ordered, nullptr), std::nullopt);
  EXPECT_EQ(descendTagPath(ordered, {0, 1}).first, ordered[3].element);
  EXPECT_EQ(descendTagPath(ordered, {0, 5}), std::make_pair(ordered[0].element, 1));
  EXPECT_EQ(descendTagPath(ordered, {}).first, nullptr);
}

TEST_F(PreviewTagPaths, ReanchoringKeepsTheSameElementOrFallsBackToTheDeepestOrParentPlace) {
  const auto& c = ordered[2].element;
  EXPECT_EQ(reanchorTarget(ordered, {0, 0, 0}, c->name, c->file(), c->start), c);
  // The path ends below a place that no longer exists: the deepest place that does.
  EXPECT_EQ(reanchorTarget(ordered, {0, 0, 0, 3}, std::string("X"), std::nullopt, std::nullopt), c);
  // Another element at the old place: its parent's place; at the top, nothing.
  EXPECT_EQ(reanchorTarget(ordered, {0, 0, 0}, std::string("X"), std::nullopt, std::nullopt), ordered[1].element);
  EXPECT_EQ(reanchorTarget(ordered, {1}, std::string("X"), std::nullopt, std::nullopt), nullptr);
  // Same name, another place in the file.
  EXPECT_EQ(reanchorTarget(ordered, {0, 0, 0}, c->name, std::string("other.tovik"), int64_t(999)), ordered[1].element);
}

}  // namespace preview_selection_path_test
}  // namespace tovik::preview_engine
