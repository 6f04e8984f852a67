/*
 * Draws a diagonal ribbon with centred text across one corner of a child. build settles one
 * reading direction, uses it to turn the logical location into a screen corner, and hands both to
 * a painter. The painter moves the canvas origin to that corner and turns it by 45 degrees, so
 * ribbon, shadow and text are plain horizontal shapes in the turned space. The ribbon is longer
 * than the corner needs, and the clip around the whole view cuts off its ends.
 */
#include "quillon/material/banner.h"

#include <cmath>
#include <numbers>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paragraph.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

// The corner in screen terms once start and end are resolved.
enum class Corner { topLeft, topRight, bottomLeft, bottomRight };

// Start means left in left-to-right text and right in right-to-left text, so topEnd gives topRight
// in the first and topLeft in the second.
Corner cornerOf(BannerLocation location, TextDirection direction) {
  const bool rtl = direction == TextDirection::rtl;
  switch (location) {
    case BannerLocation::topStart:
      return rtl ? Corner::topRight : Corner::topLeft;
    case BannerLocation::topEnd:
      return rtl ? Corner::topLeft : Corner::topRight;
    case BannerLocation::bottomStart:
      return rtl ? Corner::bottomRight : Corner::bottomLeft;
    case BannerLocation::bottomEnd:
      return rtl ? Corner::bottomLeft : Corner::bottomRight;
  }
  return Corner::topRight;
}

class BannerPainter : public CustomPainter {
 public:
  BannerPainter(std::string message, Corner corner, Color color, TextStyle style, TextDirection direction)
      : message_(std::move(message)),
        corner_(corner),
        color_(color),
        style_(std::move(style)),
        direction_(direction) {}

  void paint(Canvas& canvas, Size size) override {
    const double d = Banner::kOffset;
    const double quarter = std::numbers::pi / 4;
    // The translate and rotate below must be undone by the restore at the end, or they would also
    // apply to whatever is drawn on this canvas afterwards.
    canvas.save();
    switch (corner_) {
      case Corner::topLeft:
        canvas.translate(0, 0);
        canvas.rotate(-quarter);
        break;
      case Corner::topRight:
        canvas.translate(size.width, 0);
        canvas.rotate(quarter);
        break;
      case Corner::bottomLeft:
        canvas.translate(0, size.height);
        canvas.rotate(quarter);
        break;
      case Corner::bottomRight:
        canvas.translate(size.width, size.height);
        canvas.rotate(-quarter);
        break;
    }
    // After the turn, positive y points into the child at the top corners and out of it at the
    // bottom ones, which is why the offset changes sign. With d = 40 it is about 28.3, so at a top
    // corner the ribbon spans y from 22.3 to 34.3.
    const bool top = corner_ == Corner::topLeft || corner_ == Corner::topRight;
    // The ribbon's centre line crosses the two edges `d` away from the corner.
    const double centre = top ? d / std::numbers::sqrt2 : -d / std::numbers::sqrt2;
    const Rect ribbon =
        Rect::fromLTRB(-2 * d, centre - Banner::kHeight / 2, 2 * d, centre + Banner::kHeight / 2);
    canvas.drawRect(ribbon.shift({0, 1}), Paint::fill(Color(0x7F000000)));
    canvas.drawRect(ribbon, Paint::fill(color_));
    ParagraphStyle paragraphStyle;
    paragraphStyle.textAlign = TextAlign::center;
    paragraphStyle.textDirection = direction_;
    Paragraph text(TextSpan{message_, style_, {}}, paragraphStyle);
    // Layout has to run before height() is read for the vertical centring.
    text.layout(ribbon.width());
    text.paint(canvas, {ribbon.left, centre - text.height() / 2});
    canvas.restore();
  }

  bool shouldRepaint(const CustomPainter& old) const override {
    const auto* o = dynamic_cast<const BannerPainter*>(&old);
    return !o || o->message_ != message_ || o->corner_ != corner_ || o->color_ != color_ ||
           o->style_ != style_ || o->direction_ != direction_;
  }
  std::optional<bool> hitTest(Offset) const override { return false; }

 private:
  std::string message_;
  Corner corner_;
  Color color_;
  TextStyle style_;
  TextDirection direction_;
};

}  // namespace

TextStyle Banner::defaultTextStyle() {
  TextStyle style;
  style.color = Color(0xFFFFFFFF);
  style.fontSize = 10.2;
  style.fontWeight = FontWeight{900};
  style.height = 1.0;
  return style;
}

ViewRef Banner::build(BuildContext& context) const {
  const TextDirection direction = textDirection.value_or(Directionality::of(context));
  auto painter =
      std::make_shared<BannerPainter>(message, cornerOf(location, direction), color, textStyle, direction);
  return makeView<ClipRect>(makeView<CustomPaint>(nullptr, child, Size{}, painter));
}

}  // namespace quillon
