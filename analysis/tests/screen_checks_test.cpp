/*
 * Checks the model built from a captured frame and the checks that run over it. Nodes arrive in a
 * compact wire form with short keys, and the model fills in parents and inherited flags. The
 * checks turn nodes into findings, and a final step drops findings that lie inside an element
 * whose own failure explains them.
 */
#include "analysis/screen_checks/screen_checks.h"

#include <gtest/gtest.h>

#include "base/json/json.h"

namespace tovik::analysis {
namespace screen_checks_test {

// Flattens findings to lines such as `empty_text e1 ...`, so one comparison covers code, node,
// message and order.
std::vector<std::string> screenFindingLines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) lines.push_back(finding.code + " e" + std::to_string(finding.node.id) + " " + finding.message);
  return lines;
}

// Node 1 has no `p`, so it becomes a child of node 0 and takes over its `h` but not its `F`. Node
// 2 gives `p` as -1, which means no parent, so it inherits nothing.
TEST(ScreenModelTest, ParentsDefaultToThePreviousNodeAndHiddenOrOffstageIsInherited) {
  const ScreenModel model = ScreenModel::fromWire(base::Json::parse(R"({"v": 1, "root": [393, 852], "n": [
      {"i": 0, "n": "Column", "w": 393, "h": 852, "f": "hF"},
      {"i": 1, "n": "Text", "w": 10, "h": 5, "t": "a", "s": ["tovik/main.tovik", 12, 20]},
      {"i": 2, "n": "Box", "p": -1, "w": 1, "h": 1, "f": "v"}]})"));
  EXPECT_EQ(model.width, 393);
  EXPECT_EQ(model.height, 852);
  ASSERT_EQ(model.nodes.size(), 3u);
  EXPECT_EQ(model.nodes[1].parentId, 0);
  EXPECT_TRUE(model.nodes[1].hasFlag('h'));
  EXPECT_FALSE(model.nodes[1].hasFlag('F')) << "only h, o and T pass down";
  EXPECT_EQ(model.nodes[1].sourceFile, "tovik/main.tovik");
  EXPECT_EQ(model.nodes[1].sourceOffset, 12);
  EXPECT_EQ(model.nodes[2].parentId, std::nullopt);
  EXPECT_FALSE(model.nodes[2].hasFlag('h'));
}

// Node 2 shows that the text is trimmed before it is compared with `null`. Node 3 is just as empty
// as node 1, but its `l` flag keeps it out of the report.
TEST(ScreenChecksTest, EmptyTextAndZeroSizeReportWhatTheFrameShows) {
  const ScreenModel model = ScreenModel::fromWire(base::Json::parse(R"({"n": [
      {"i": 0, "n": "Column", "w": 300, "h": 300, "bg": "#FFFFFF"},
      {"i": 1, "n": "Text", "p": 0, "w": 0, "h": 14, "t": ""},
      {"i": 2, "n": "Text", "p": 0, "w": 40, "h": 14, "t": " null "},
      {"i": 3, "n": "Text", "p": 0, "w": 40, "h": 14, "t": "", "f": "l"},
      {"i": 4, "n": "Box", "p": 0, "w": 40, "h": 0, "bg": "#FF0000"},
      {"i": 5, "n": "Box", "p": 0, "w": 0, "h": 0, "bg": "#FFFFFF"},
      {"i": 6, "n": "Text", "p": 0, "w": 0, "h": 0, "t": "hi", "f": "o"}]})"));
  EXPECT_EQ(screenFindingLines(checkEmptyText(model)),
            (std::vector<std::string>{"empty_text e1 Text renders an empty string — the binding produced nothing",
                                      "empty_text e2 Text shows the text \"null\" — a binding with no fallback"}));
  // Index 1 is the node showing `null`, which is rated as an error.
  EXPECT_EQ(checkEmptyText(model)[1].severity, DiagnosticSeverity::error);
  // Node 4 is 40 wide, 0 high and filled red on a white parent, so something visible is lost. Node
  // 5 has the parent's own white and is not reported.
  EXPECT_EQ(screenFindingLines(checkZeroSize(model)),
            (std::vector<std::string>{"zero_size e4 Box has zero height but something to show — it paints nothing"}))
      << "an empty text shows nothing, a fill like its parent's introduces none, offstage is skipped";
  // With both sides zero the message speaks of both sides, where node 4 above names just the
  // height.
  EXPECT_EQ(checkZeroSize(ScreenModel::fromWire(base::Json::parse(
                              R"({"n": [{"i": 0, "n": "Icon", "w": 0, "h": 0, "ic": true}]})")))[0]
                .messageRu,
            "У Icon нулевые обе стороны, хотя есть что показать — на экране ничего не появится");
}

// The first `Text` defaults to the `Row` as its parent, and the second is cut loose with -1. An
// overflow on the `Row` therefore drops the first finding and keeps the second.
TEST(ScreenChecksTest, FindingsInsideACascadingElementAreDropped) {
  const ScreenModel model = ScreenModel::fromWire(base::Json::parse(R"({"n": [
      {"i": 0, "n": "Row"}, {"i": 1, "n": "Text", "t": ""}, {"i": 2, "n": "Text", "p": -1, "t": ""}]})"));
  std::vector<Finding> findings = {{"overflow", DiagnosticSeverity::error, model.nodes[0], "o", "o"},
                                   {"empty_text", DiagnosticSeverity::warning, model.nodes[1], "a", "a"},
                                   {"empty_text", DiagnosticSeverity::warning, model.nodes[2], "b", "b"}};
  const std::vector<Finding> kept = suppressCascade(model, findings);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].code, "overflow");
  EXPECT_EQ(kept[1].node.id, 2);
  // Without the overflow nothing explains the empty texts any more, so both findings must survive.
  findings.erase(findings.begin());
  EXPECT_EQ(suppressCascade(model, findings).size(), 2u);
}

}  // namespace screen_checks_test
}  // namespace tovik::analysis
