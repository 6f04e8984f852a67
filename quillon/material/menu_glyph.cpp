/*
 * Draws small menu symbols with canvas calls. build settles the size and colour from the view,
 * then the icon theme, then fixed fallbacks, and hands the colour and kind to a painter that
 * scales its shapes to the area it is given.
 */
#include "quillon/material/menu_glyph.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

class MenuGlyphPainter : public CustomPainter {
 public:
  MenuGlyphPainter(MenuGlyphKind kind, Color color) : kind_(kind), color_(color) {}
  void paint(Canvas& canvas, Size size) override {
    // Coordinates below are on a 24 by 24 grid. At a width of 48 the scale is 2, so the middle dot
    // lands at (24, 24) with radius 4. Only the width is read, which is enough because build asks
    // for a square.
    const double s = size.width / 24.0;
    switch (kind_) {
      case MenuGlyphKind::moreVert:
        for (double y : {6.0, 12.0, 18.0}) canvas.drawCircle({12 * s, y * s}, 2 * s, Paint::fill(color_));
        return;
      case MenuGlyphKind::arrowDropDown: {
        Path path;
        path.moveTo(7 * s, 10 * s);
        path.lineTo(17 * s, 10 * s);
        path.lineTo(12 * s, 15 * s);
        path.close();
        canvas.drawPath(path, Paint::fill(color_));
        return;
      }
      case MenuGlyphKind::close: {
        const Paint stroke = Paint::stroke(color_, 2.0 * s);
        canvas.drawLine({6 * s, 6 * s}, {18 * s, 18 * s}, stroke);
        canvas.drawLine({18 * s, 6 * s}, {6 * s, 18 * s}, stroke);
        return;
      }
    }
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    // The cast gives null when the previous painter was of another type, and that also asks for a
    // repaint.
    const auto* o = dynamic_cast<const MenuGlyphPainter*>(&old);
    return !o || o->kind_ != kind_ || o->color_ != color_;
  }

 private:
  MenuGlyphKind kind_;
  Color color_;
};

}  // namespace

ViewRef MenuGlyph::build(BuildContext& context) const {
  const IconThemeData icons = IconTheme::of(context);
  // A size of 0 passes the check below and is kept; NaN fails the comparison and falls back to 24.
  double side = size.value_or(icons.size.value_or(24.0));
  // A size that is negative or no number draws the usual glyph.
  if (!(side >= 0) || !std::isfinite(side)) side = 24.0;
  const Color paint = color.value_or(icons.color.value_or(Color(0xDD000000)));
  return makeView<CustomPaint>(std::make_shared<MenuGlyphPainter>(kind, paint), nullptr, Size{side, side});
}

}  // namespace quillon
