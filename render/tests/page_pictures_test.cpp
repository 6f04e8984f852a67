/*
 * Renders two whole screens, one in Material style and one in iOS style, and compares each with a
 * stored PNG. Both screens show the same mail list, so the row text is written once and shifted
 * right to the depth each document needs. Each test joins the text, lays it out at 360 by 640 and
 * passes the resulting picture to the comparison.
 */
#include <gtest/gtest.h>

#include "language/functions/builtin_functions.h"
#include "quillon/painting/image.h"
#include "render/tests/boxes_test_support.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace page_pictures_test {

// Twenty rows of a mail list, the same in both styles.
constexpr const char* kRows =
    "ListView.builder itemCount: 20\n"
    "  @Row\n"
    "    Padding\n"
    "      #padding symmetric horizontal:16 vertical:10\n"
    "      Row spacing: 12\n"
    "        SizedBox width: 36 height: 36\n"
    "          ColoredBox color: \"#FF7E57C2\"\n"
    "        Text {\"Message \" + index}\n";

// Puts `by` in front of each line and keeps the line breaks, so "a\n  b\n" shifted by two spaces
// becomes "  a\n    b\n". The nesting inside the text survives because each line moves by the same
// amount. `kRows` ends with a newline, so the last pass leaves `start` at the text's size and the
// loop ends.
std::string indented(const std::string& text, const std::string& by) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    out += by + text.substr(start, end - start + 1);
    start = end + 1;
  }
  return out;
}

}  // namespace page_pictures_test

using testing::BoxesDocument;

TEST(PagePictures, MaterialScaffoldScreen) {
  language::registerBuiltinExpressionFunctions();
  // Two spaces make the list a direct child of `Scaffold`, next to the slots named by id.
  BoxesDocument doc(
      "Scaffold\n"
      "  AppBar id: appBar elevation: 2\n"
      "    Text id: title \"Inbox\"\n"
      "    SizedBox id: action width: 24 height: 24\n"
      "      ColoredBox color: \"#FF49454F\"\n"
      "  FloatingActionButton id: floatingActionButton onPressed: compose\n"
      "    Text \"+\"\n"
      "  NavigationBar id: bottomNavigationBar selectedIndex: 0\n"
      "    SizedBox id: destination label: Mail width: 20 height: 20\n"
      "      ColoredBox color: \"#FF1D192B\"\n"
      "    SizedBox id: destination label: Chat width: 20 height: 20\n"
      "      ColoredBox color: \"#FF49454F\"\n"
      "    SizedBox id: destination label: Meet width: 20 height: 20\n"
      "      ColoredBox color: \"#FF49454F\"\n" +
          page_pictures_test::indented(page_pictures_test::kRows, "  "),
      {360, 640});
  // With the default tolerance of 0.002, a picture of 360 by 640 pixels may have 460 of its 230400
  // pixels differ and still match.
  EXPECT_TRUE(testing::matchesReviewedPicture(doc.picture(), "page/material_scaffold.png"));
}

TEST(PagePictures, IosPageScaffoldScreen) {
  language::registerBuiltinExpressionFunctions();
  // Six spaces put the list inside `Expanded`, which stands at four. The tab bar goes back to
  // four, so it follows `Expanded` in the column.
  BoxesDocument doc(
      "CupertinoPageScaffold\n"
      "  CupertinoNavigationBar id: navigationBar\n"
      "    Text id: middle \"Inbox\"\n"
      "    Text id: trailing \"Edit\"\n"
      "  Column id: child\n"
      "    Expanded\n" +
          page_pictures_test::indented(page_pictures_test::kRows, "      ") +
          "    CupertinoTabBar currentIndex: 0\n"
          "      SizedBox id: item label: Mail width: 26 height: 26\n"
          "        ColoredBox color: \"#FF007AFF\"\n"
          "      SizedBox id: item label: Chat width: 26 height: 26\n"
          "        ColoredBox color: \"#FF999999\"\n"
          "      SizedBox id: item label: Settings width: 26 height: 26\n"
          "        ColoredBox color: \"#FF999999\"\n",
      {360, 640});
  EXPECT_TRUE(testing::matchesReviewedPicture(doc.picture(), "page/ios_page_scaffold.png"));
}

}  // namespace tovik::render
