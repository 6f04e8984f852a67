/*
 * Paints a checkerboard and lays the child over it, in a box with clipped corners.
 */
#include "editor_ui/controls/tovik_checkerboard.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor_ui {
namespace {

constexpr double kCheckerCell = 4;

class CheckerboardPainter : public quillon::CustomPainter {
 public:
  void paint(quillon::Canvas& canvas, quillon::Size size) override {
    // White covers the whole area first, so only the odd cells need drawing after it.
    canvas.drawRect({0, 0, size.width, size.height}, quillon::Paint::fill(quillon::Color(0xFFFFFFFF)));
    const quillon::Paint grey = quillon::Paint::fill(quillon::Color(0xFFCCCCCC));
    // Rounded up so that a cut-off cell still counts: 10 wide gives 3 columns, the last from 8 to
    // 10 because of the `min`. Width and height are counted apart, so the area need not be square.
    const int columns = int(std::ceil(size.width / kCheckerCell));
    const int rows = int(std::ceil(size.height / kCheckerCell));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        if ((c + r) % 2 == 1)
          canvas.drawRect({c * kCheckerCell, r * kCheckerCell, std::min(size.width, (c + 1) * kCheckerCell),
                           std::min(size.height, (r + 1) * kCheckerCell)},
                          grey);
  }
  // The painter has no fields: at the same size, another one draws the same.
  bool shouldRepaint(const quillon::CustomPainter&) const override { return false; }
};

}  // namespace

quillon::ViewRef TovikCheckerboard::build(quillon::BuildContext&) const {
  // Without a child, an expanding box gives the painter the whole area.
  auto paint = std::make_shared<quillon::CustomPaint>(std::make_shared<CheckerboardPainter>(),
                                                      child ? child : quillon::SizedBox::expand());
  return std::make_shared<quillon::SizedBox>(
      side, side, quillon::makeView<quillon::ClipRRect>(quillon::BorderRadius::circular(2), paint));
}

}  // namespace tovik::editor_ui
