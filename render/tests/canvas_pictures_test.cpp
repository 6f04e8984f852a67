/*
 * Draws grids of small canvas runs and compares the resulting frame with a stored reference
 * picture. A test passes its runs as text, one per cell; they are assembled into a single document
 * on a white ground, shown headlessly at a fixed size, and the host's frame goes to the
 * comparison. Cell side, cells per row and frame size are chosen together, since the grid has to
 * fit the frame for the cells to appear whole. Appending a run keeps the earlier cells in place,
 * while inserting one shifts those after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/tests/headless_document_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

namespace canvas_pictures_test {

// Cells of `side` × `side` in rows of `perRow`, each holding one canvas run, on white.
std::string cellsDocument(const std::vector<std::string>& runs, int side, std::size_t perRow) {
  // Indentation carries the nesting: rows sit six spaces deep, cells eight and run lines ten, so a
  // changed prefix would hang a line on a different parent.
  std::string doc = "ColoredBox color: \"#FFFFFFFF\"\n  Padding\n    #padding all 4\n    Column spacing: 4 crossAxisAlignment: start\n";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // A new row opens at cells 0, perRow, 2 × perRow and so on, so perRow must not be zero. With
    // 15 runs and perRow 6 the rows hold 6, 6 and 3 cells.
    if (i % perRow == 0) doc += "      Row spacing: 4\n";
    doc += "        SizedBox width: " + std::to_string(side) + " height: " + std::to_string(side) + "\n";
    std::size_t start = 0;
    while (start < runs[i].size()) {
      const std::size_t end = runs[i].find('\n', start);
      doc += "          " + runs[i].substr(start, end - start) + "\n";
      // When the last line has no newline, find gives npos: substr has then taken the rest of the
      // run, and start jumps to its end to stop the loop. An empty run leaves its cell without a
      // child.
      start = end == std::string::npos ? runs[i].size() : end + 1;
    }
  }
  return doc;
}

}  // namespace canvas_pictures_test

class CanvasPicturesTest : public testing::HeadlessDocumentTest {
 protected:
  void showCells(const std::vector<std::string>& runs, int side, std::size_t perRow, quillon::Size size) {
    show(canvas_pictures_test::cellsDocument(runs, side, perRow), size);
  }
};

// Fifteen cells of 60 need 6 × 60 + 5 × 4 + 2 × 4 = 388 by 3 × 60 + 2 × 4 + 2 × 4 = 196, which
// fits the 400 by 200 frame.
TEST_F(CanvasPicturesTest, Shapes) {
  showCells(
      {
          "*Line x1: 0.1 y1: 0.9 x2: 0.9 y2: 0.1 color: \"#FF1565C0\" strokeWidth: 3 cap: \"round\"\n",
          "*Rect x: 0.1 y: 0.1 w: 0.8 h: 0.8 radius: 8 fill: \"#FFFFC107\" stroke: \"#FF000000\" strokeWidth: 2\n",
          "*Circle color: \"#FF4CAF50\" stroke: \"#FF1B5E20\" strokeWidth: 2\n",
          "*Arc value: 0.25 color: \"#FFE91E63\"\n",
          "*Arc sweep: 270 startAngle: 0 strokeWidth: 6 r: 0.4 color: \"#FF9C27B0\" cap: \"round\"\n",
          "*Polygon points: [0.5, 0.1, 0.9, 0.9, 0.1, 0.9] color: \"#FF03A9F4\" stroke: \"#FF01579B\" strokeWidth: 2\n",
          "*Points values: [1, 3, 2, 5, 4] color: \"#FF3F51B5\" strokeWidth: 2\n",
          "*Points values: [1, 3, 2, 5, 4] mode: \"area\" color: \"#FF009688\" strokeWidth: 2\n",
          "*Points points: [[0.2, 0.2], [0.5, 0.7], [0.8, 0.4]] mode: \"scatter\" dotRadius: 5 color: \"#FFFF5722\"\n",
          "*Path d: \"M0.1 0.9 L0.5 0.1 L0.9 0.9 Z M0.3 0.7 A 0.2 0.2 0 0 0 0.7 0.7\" fillRule: \"evenOdd\" fill: "
          "\"#FF8BC34A\" stroke: \"#FF33691E\" strokeWidth: 2\n",
          "*Padding all: 6\n  *Text \"Tovik\" color: \"#FF212121\"\n",
          "*Colored color: \"#FF607D8B\" radius: 12\n",
          "*Gradient from: \"#FFFF9800\" to: \"#FF2196F3\" angle: 45 radius: 6\n",
          "*Rect gradientFrom: \"#FFFFFFFF\" gradientTo: \"#FF000000\" gradientAngle: 90\n",
          "*Rect x: 0.2 y: 0.2 w: 0.6 h: 0.6 color: \"#FFF44336\" blur: 3\n",
      },
      60, 6, {400, 200});
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "canvas/shapes.png"));
}

// The first rectangle is measured in pixels: 100 wide from x 5, it ends at 105 and stays inside
// its cell of 110. One row of four such cells takes 460 by 118.
TEST_F(CanvasPicturesTest, Trims) {
  showCells(
      {
          "*Rect units: \"px\" x: 5 y: 5 w: 100 h: 50 stroke: \"#FF000000\" strokeWidth: 3 draw: 0.5\n",
          "*Circle stroke: \"#FFE91E63\" strokeWidth: 4 r: 0.4 draw: 0.75\n",
          "*Line color: \"#FF1565C0\" strokeWidth: 4 draw: 0.5\n",
          "*Path d: \"M0.1 0.5 C 0.3 0 0.7 1 0.9 0.5\" color: \"#FF4CAF50\" strokeWidth: 4 draw: 0.6\n",
      },
      110, 4, {470, 120});
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "canvas/trims.png"));
}

// Two rows of four cells take 300 by 152. The half-opaque circle lies over a yellow fill so that
// the blending shows in the picture.
TEST_F(CanvasPicturesTest, ClipsOpacityAndTransforms) {
  showCells(
      {
          "*Clip shape: \"circle\"\n  *Gradient from: \"#FFFF9800\" to: \"#FF2196F3\"\n",
          "*Clip shape: \"rrect\" radius: 14\n  *Colored color: \"#FF3F51B5\"\n",
          "*Clip shape: \"path\" d: \"M0.5 0 L1 1 L0 1 Z\"\n  *Colored color: \"#FF009688\"\n",
          "*Stack\n  *Colored color: \"#FFFFEB3B\"\n  *Opacity value: 0.5\n    *Circle color: \"#FFF44336\"\n",
          "*Opacity value: 0\n  *Colored color: \"#FFF44336\"\n",
          "*Transform rotate: 45 scale: 0.6\n  *Colored color: \"#FF9C27B0\"\n",
          "*Transform translateX: 0.25 rotate: 90 scaleY: 0.5\n  *Rect w: 0.5 h: 0.5 color: \"#FF795548\"\n",
          "*Transform origin: [0, 0] scaleX: 0.5\n  *Colored color: \"#FF4CAF50\"\n",
      },
      70, 4, {310, 160});
  EXPECT_TRUE(testing::matchesReviewedPicture(host->frame(), "canvas/effects.png"));
}

}  // namespace
}  // namespace tovik::render
