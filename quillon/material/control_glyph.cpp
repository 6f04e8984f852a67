/*
 * Paints small marks as strokes placed at fractions of the square's side, so that they scale with
 * it. build resolves the colour and gives it, with the kind, to a painter that calls paintGlyph.
 * Marks made of separate pieces draw straight to the canvas and return, while joined lines are
 * gathered in a path that is stroked once after the switch.
 */
#include "quillon/material/control_glyph.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"
#include "quillon/selection/control_frame.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

void paintGlyph(Canvas& canvas, Size size, ControlGlyphKind kind, Color color) {
  // Only the width is read, which relies on the square that build asks for.
  const double s = size.width;
  // A tenth of the side, but at least 1.5: a side of 18 gives 1.8, a side of 12 gives 1.5.
  Paint stroke = Paint::stroke(color, std::max(1.5, s / 10));
  stroke.strokeCap = StrokeCap::round;
  stroke.strokeJoin = StrokeJoin::round;
  Path path;
  switch (kind) {
    case ControlGlyphKind::cross:
      canvas.drawLine({s * 0.28, s * 0.28}, {s * 0.72, s * 0.72}, stroke);
      canvas.drawLine({s * 0.72, s * 0.28}, {s * 0.28, s * 0.72}, stroke);
      return;
    case ControlGlyphKind::check:
      path.moveTo(s * 0.2, s * 0.52);
      path.lineTo(s * 0.42, s * 0.72);
      path.lineTo(s * 0.8, s * 0.3);
      break;
    case ControlGlyphKind::expandMore:
      path.moveTo(s * 0.28, s * 0.4);
      path.lineTo(s * 0.5, s * 0.62);
      path.lineTo(s * 0.72, s * 0.4);
      break;
    case ControlGlyphKind::chevronForward:
      path.moveTo(s * 0.4, s * 0.25);
      path.lineTo(s * 0.62, s * 0.5);
      path.lineTo(s * 0.4, s * 0.75);
      break;
    case ControlGlyphKind::arrowUp:
    case ControlGlyphKind::arrowDown: {
      const bool up = kind == ControlGlyphKind::arrowUp;
      // Down swaps tip and tail. The head's ends lie a quarter of the side back from the tip, at
      // 0.45 for up and 0.55 for down.
      const double tip = up ? s * 0.2 : s * 0.8, tail = up ? s * 0.8 : s * 0.2;
      canvas.drawLine({s * 0.5, tip}, {s * 0.5, tail}, stroke);
      path.moveTo(s * 0.25, tip + (up ? s * 0.25 : -s * 0.25));
      path.lineTo(s * 0.5, tip);
      path.lineTo(s * 0.75, tip + (up ? s * 0.25 : -s * 0.25));
      break;
    }
    case ControlGlyphKind::edit:
      canvas.drawLine({s * 0.25, s * 0.75}, {s * 0.72, s * 0.28}, stroke);
      canvas.drawLine({s * 0.22, s * 0.8}, {s * 0.3, s * 0.8}, stroke);
      return;
    case ControlGlyphKind::exclamation:
      canvas.drawLine({s * 0.5, s * 0.22}, {s * 0.5, s * 0.58}, stroke);
      // The dot's diameter is 1.4 stroke widths, so it looks slightly heavier than the bar above
      // it.
      canvas.drawCircle({s * 0.5, s * 0.76}, stroke.strokeWidth * 0.7, Paint::fill(color));
      return;
  }
  canvas.drawPath(path, stroke);
}

}  // namespace

ViewRef ControlGlyph::build(BuildContext& context) const {
  const Color ink = color.value_or(IconTheme::of(context).color.value_or(Color(0xDD000000)));
  // Kind and colour are copied into the painter's closure, so it does not depend on this view
  // staying alive.
  const ControlGlyphKind glyph = kind;
  // The sized box gives the glyph its intrinsic size, which a painter alone does not report.
  return makeView<SizedBox>(
      size, size,
      makeView<CustomPaint>(std::make_shared<FunctionPainter>(
                                [glyph, ink](Canvas& canvas, Size s) { paintGlyph(canvas, s, glyph, ink); }),
                            nullptr, Size{size, size}));
}

}  // namespace quillon
