/*
 * Draws an outlined box with both diagonals behind the Placeholder view, using a custom painter
 * inside a LimitedBox that supplies the fallback size.
 */
#include "quillon/layout/placeholder.h"

#include "quillon/layout/limited_box.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/views/paint_views.h"

namespace quillon {

namespace {

class PlaceholderPainter : public CustomPainter {
 public:
  PlaceholderPainter(Color color, double strokeWidth) : color_(color), strokeWidth_(strokeWidth) {}
  void paint(Canvas& canvas, Size size) override {
    Paint paint;
    paint.color = color_;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = strokeWidth_;
    const Rect rect = Rect::fromLTWH(0, 0, size.width, size.height);
    Path path;
    path.addRect(rect);
    // moveTo starts a new subpath, so the diagonals are not joined to the outline or to one
    // another, and one draw call strokes them all.
    path.moveTo(rect.left, rect.top);
    path.lineTo(rect.right, rect.bottom);
    path.moveTo(rect.right, rect.top);
    path.lineTo(rect.left, rect.bottom);
    canvas.drawPath(path, paint);
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    // A painter of another type gives null here and forces a repaint.
    auto* previous = dynamic_cast<const PlaceholderPainter*>(&old);
    return !previous || previous->color_ != color_ || previous->strokeWidth_ != strokeWidth_;
  }

 private:
  Color color_;
  double strokeWidth_;
};

}  // namespace

ViewRef Placeholder::build(BuildContext&) const {
  // The infinite size makes the painter fill bounded space. The LimitedBox has to be outside it,
  // to make an unbounded axis finite first: 300 wide with unbounded height gives 300 by 400 by
  // default.
  return makeView<LimitedBox>(makeView<CustomPaint>(std::make_shared<PlaceholderPainter>(color, strokeWidth),
                                                    child, Size(kInfinity, kInfinity)),
                              fallbackWidth, fallbackHeight);
}

}  // namespace quillon
