/*
 * Renders the checkerboard into a small headless frame and reads single pixels to check its
 * pattern, its edge and a colour laid over it.
 */
#include <gtest/gtest.h>

#include "editor_ui/controls/tovik_checkerboard.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor_ui {
namespace tovik_checkerboard_test {

TEST(TovikCheckerboardView, CellsAlternateFromAWhiteTopLeftAndColoursShowThroughTranslucently) {
  quillon::HeadlessHost host({40, 40});
  host.render(quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(),
                                                quillon::makeView<TovikCheckerboard>(18.0)));
  const quillon::Color white(0xFFFFFFFF);
  const quillon::Color grey(0xFFCCCCCC);
  // Cells are 4 pixels wide, and an odd sum of column and row is grey: x 5, y 1 is column 1, row
  // 0.
  EXPECT_EQ(host.frame().pixelAt(5, 1), grey);
  EXPECT_EQ(host.frame().pixelAt(5, 5), white);
  EXPECT_EQ(host.frame().pixelAt(9, 5), grey);
  EXPECT_EQ(host.frame().pixelAt(17, 9), white);  // the cut last column, c + r = 4 + 2
  EXPECT_EQ(host.frame().pixelAt(19, 5).alpha(), 0);  // outside the square nothing is drawn

  host.render(quillon::makeView<quillon::Align>(
      quillon::Alignment::topLeft(),
      quillon::makeView<TovikCheckerboard>(
          16.0, quillon::makeView<quillon::ColoredBox>(quillon::Color(0x80FF0000)))));
  EXPECT_NE(host.frame().pixelAt(5, 1), host.frame().pixelAt(5, 5));
  // Half-transparent red over white keeps red near 255, while over grey it drops to about 230,
  // below this limit.
  EXPECT_GT(host.frame().pixelAt(5, 5).red(), 0xF0);
}

}  // namespace tovik_checkerboard_test
}  // namespace tovik::editor_ui
