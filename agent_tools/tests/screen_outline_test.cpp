/*
 * Checks the text describeScreen builds from small inline facts: a headline, then one line for
 * each node shown, indented two spaces per level. Apart from the deep nesting test, expected
 * outlines are compared whole, so a change in spacing, separator or the order of marks fails here.
 * The later tests cover folding of alike siblings and the limits that keep looped or very deep
 * trees finite.
 */
#include "agent_tools/vision/screen_outline.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "agent_tools/vision/screen_model.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace screen_outline_test {

std::string outlineOf(const std::string& facts) { return describeScreen(ScreenModel::fromWire(base::parseJson(facts))); }

// The second case has both "err" and "nv" and prints the script error without the hydrated note;
// the third has no error and prints "hydrated (4 vars)". The count also picks the noun: 2
// elements, 1 element.
TEST(ScreenOutlineTest, HeadlineCarriesPageWidthScriptErrorAndShaking) {
  EXPECT_EQ(outlineOf(R"({"root": [390, 844]})"), "## Screen — viewport 390×844");
  EXPECT_EQ(outlineOf(R"({"root": [1280, 900], "dw": 1400, "err": ["boom"], "nv": 4, "sh": 2})"),
            "## Screen — viewport 1280×900, document 1400 wide — horizontal scroll, SCRIPT ERROR: boom, SHAKING: 2 elements");
  EXPECT_EQ(outlineOf(R"({"root": [10, 10], "nv": 4, "sh": 1})"), "## Screen — viewport 10×10, hydrated (4 vars), SHAKING: 1 element");
}

// The Padding node has a size but nothing to show, so it gets no line, and its child e2 is
// indented as if it sat directly under the Column. Missing x and y print as 0,0, while a missing
// width and height print as "(not laid out)". The icon's own text "home" is left out, and overlong
// text is cut with an ellipsis.
TEST(ScreenOutlineTest, LinesShowBoxTextFillAndMarksAndElidePlainWrappers) {
  const std::string outline = outlineOf(R"({"root": [100, 100], "n": [
      {"i": 0, "n": "Column", "w": 100, "h": 100, "bg": "#FFFFFF"},
      {"i": 1, "n": "Padding", "w": 100, "h": 50},
      {"i": 2, "n": "Text", "x": 4, "y": 4, "w": 90, "h": 20, "t": "Hello", "t2": ["More"], "cr": 2.0, "f": "ac?"},
      {"i": 3, "n": "Icon", "p": 0, "w": 24, "h": 24, "ic": true, "t": "home"},
      {"i": 4, "n": "Box", "p": 0, "f": "h"},
      {"i": 5, "n": "Text", "p": 0, "w": 9, "h": 9, "t": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}]})");
  EXPECT_EQ(outline,
            "## Screen — viewport 100×100\n\n"
            "Column e0 0,0 100×100 bg:#FFFFFF\n"
            "  Text e2 4,4 90×20 \"Hello\" · \"More\" tap !contrast 2.0 ⋯cut bg:?\n"
            "  Icon e3 0,0 24×24 icon\n"
            "  Box e4 (not laid out) hidden !not-laid-out\n"
            "  Text e5 0,0 9×9 \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…\"");
}

TEST(ScreenOutlineTest, RunsOfIdenticalRowsFoldIntoOneLineWithTheOthersTexts) {
  base::Json nodes = base::Json::array({{{"i", 0}, {"n", "List"}, {"w", 100}, {"h", 400}}});
  for (int row = 0; row < 10; ++row) {
    // Each row uses four ids in sequence, so row 0 holds 3 to 6 and row 1 starts at 7, which gives
    // the e3,e7,e11 in the fold mark.
    const int rowId = 3 + 4 * row;
    nodes.push_back({{"i", rowId}, {"n", "Row"}, {"p", 0}, {"y", row * 40}, {"w", 100}, {"h", 40}, {"f", "F"}});
    // The icon names no parent and so falls under the row pushed just before it. The label and box
    // must name rowId, or each would hang under the node before it.
    nodes.push_back({{"i", rowId + 1}, {"n", "Icon"}, {"w", 20}, {"h", 20}, {"ic", true}});
    base::Json label{{"i", rowId + 2}, {"n", "Text"}, {"p", rowId}, {"w", 60}, {"h", 20}};
    // Row 4 has no text but still folds with the rest, so the count stays 10 and the list of other
    // texts goes from "Row 3" straight to "Row 5". The differing y values do not prevent folding
    // either.
    if (row != 4) label["t"] = "Row " + std::to_string(row);
    nodes.push_back(label);
    nodes.push_back({{"i", rowId + 3}, {"n", "Box"}, {"p", rowId}, {"w", 10}, {"h", 10}});
  }
  const std::string outline = describeScreen(ScreenModel::fromWire({{"root", {100, 400}}, {"n", nodes}}));
  EXPECT_EQ(outline,
            "## Screen — viewport 100×400\n\n"
            "List e0 0,0 100×400\n"
            "  Row e3 0,0 100×40   ← ×10 (e3,e7,e11,…)\n"
            "    Icon e4 0,0 20×20 icon\n"
            "    Text e5 0,0 60×20 \"Row 0\"\n"
            "    also: \"Row 1\" · \"Row 2\" · \"Row 3\" · \"Row 5\" · \"Row 6\" · \"Row 7\" …");
}

// The 5×5 text stays on its own line, while the two 6×5 ones fold: a run of two is enough, and
// differing texts do not matter.
TEST(ScreenOutlineTest, LeafSiblingsFoldOnlyWhenTheirSizesMatch) {
  EXPECT_EQ(outlineOf(R"({"n": [{"i": 0, "n": "Column", "w": 9, "h": 9},
      {"i": 1, "n": "Text", "p": 0, "w": 5, "h": 5, "t": "a"}, {"i": 2, "n": "Text", "p": 0, "w": 6, "h": 5, "t": "b"},
      {"i": 3, "n": "Text", "p": 0, "w": 6, "h": 5, "t": "c"}]})"),
            "## Screen — viewport 0×0\n\nColumn e0 0,0 9×9\n  Text e1 0,0 5×5 \"a\"\n"
            "  Text e2 0,0 6×5 \"b\"   ← ×2 (e2,e3)\n    also: \"c\"");
}

// A and C share id 0, and both must appear. Marking visited ids would drop C, and marking nothing
// would list B again under C without end.
TEST(ScreenOutlineTest, RepeatedIdsThatCloseALoopWriteEveryNodeOnce) {
  EXPECT_EQ(outlineOf(R"({"n": [{"i": 0, "n": "A", "w": 1, "h": 1}, {"i": 1, "n": "B", "p": 0, "w": 1, "h": 1, "f": "F"},
      {"i": 0, "n": "C", "p": 1, "w": 1, "h": 1, "f": "F"}]})"),
            "## Screen — viewport 0×0\n\nA e0 0,0 1×1\n  B e1 0,0 1×1\n    C e0 0,0 1×1");
}

TEST(ScreenOutlineTest, ANestingDeeperThanAThousandStopsAtTheThousandth) {
  // Each node the child of the one before it.
  base::Json nodes = base::Json::array();
  for (int i = 0; i < 1200; ++i) nodes.push_back({{"i", i}, {"n", "Text"}, {"w", 1}, {"h", 1}, {"t", "t"}});
  const std::string outline = describeScreen(ScreenModel::fromWire(base::Json{{"n", nodes}}));
  // Nodes 0 to 999 are written. Two newlines follow the headline and 999 separate the 1000 node
  // lines, with none at the end.
  EXPECT_EQ(std::count(outline.begin(), outline.end(), '\n'), 2 + 999)
      << "the headline, a blank line, 1000 nodes";
  EXPECT_EQ(outline.substr(outline.rfind('\n') + 1, 2 * 999 + 9), std::string(2 * 999, ' ') + "Text e999");
}

}  // namespace screen_outline_test
}  // namespace tovik::agent_tools
