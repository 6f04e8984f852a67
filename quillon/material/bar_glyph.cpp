/*
 * Paints a back arrow or a three-line menu as plain strokes, in the size and colour of the
 * enclosing icon theme. build reads the theme and passes the colour to a painter, which scales a
 * 24-unit design grid to the given width.
 */
#include "quillon/material/bar_glyph.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

class BarGlyphPainter : public CustomPainter {
 public:
  BarGlyphPainter(BarGlyphKind kind, Color color) : kind_(kind), color_(color) {}
  void paint(Canvas& canvas, Size size) override {
    // One design unit in pixels: at a size of 48 it is 2, which makes the strokes 4 wide.
    const double s = size.width / 24.0;
    const Paint stroke = Paint::stroke(color_, 2.0 * s);
    if (kind_ == BarGlyphKind::menu) {
      for (double y : {6.0, 12.0, 18.0}) canvas.drawLine({3 * s, y * s}, {21 * s, y * s}, stroke);
      return;
    }
    // The shaft and both head strokes start from the tip at (4, 12).
    canvas.drawLine({4 * s, 12 * s}, {20 * s, 12 * s}, stroke);
    canvas.drawLine({4 * s, 12 * s}, {11 * s, 5 * s}, stroke);
    canvas.drawLine({4 * s, 12 * s}, {11 * s, 19 * s}, stroke);
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto* o = dynamic_cast<const BarGlyphPainter*>(&old);
    return !o || o->kind_ != kind_ || o->color_ != color_;
  }

 private:
  BarGlyphKind kind_;
  Color color_;
};

}  // namespace

ViewRef BarGlyph::build(BuildContext& context) const {
  const IconThemeData icons = IconTheme::of(context);
  const double size = icons.size.value_or(24.0);
  const Color color = icons.color.value_or(Color(0xDD000000));
  return makeView<CustomPaint>(std::make_shared<BarGlyphPainter>(kind, color), nullptr, Size{size, size});
}

}  // namespace quillon
