/*
 * Draws two line icons as vector shapes inside a square of the requested size. Both public
 * functions go through one helper, which wraps a painter of the chosen kind and colour in a custom
 * paint view. The painter works in fractions of the size it is given, so a shape keeps its
 * proportions when the icon is scaled.
 */
#include "editor/widgets/layers/layers_glyphs.h"

#include <memory>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {
namespace {

enum class LayersGlyphKind { stack, visibilityOff };

class LayersGlyphPainter : public quillon::CustomPainter {
 public:
  LayersGlyphPainter(LayersGlyphKind kind, quillon::Color color) : kind_(kind), color_(color) {}

  void paint(quillon::Canvas& canvas, quillon::Size size) override {
    // The stroke is a twelfth of the width but never under 1: size 24 gives 2, and size 8 gives 1
    // instead of 0.67.
    quillon::Paint line = quillon::Paint::stroke(color_, std::max(1.0, size.width / 12));
    line.strokeCap = quillon::StrokeCap::round;
    const double w = size.width;
    const double h = size.height;
    if (kind_ == LayersGlyphKind::stack) {
      // The second pass moves the diamond down by 0.22 of the height, so the upper one spans 0.18
      // to 0.62 and the lower one 0.40 to 0.84.
      for (const double shift : {0.0, 0.22}) {
        quillon::Path diamond;
        diamond.moveTo(w * 0.5, h * (0.18 + shift));
        diamond.lineTo(w * 0.92, h * (0.4 + shift));
        diamond.lineTo(w * 0.5, h * (0.62 + shift));
        diamond.lineTo(w * 0.08, h * (0.4 + shift));
        diamond.close();
        canvas.drawPath(diamond, line);
      }
      return;
    }
    canvas.drawOval(quillon::Rect::fromLTWH(w * 0.08, h * 0.28, w * 0.84, h * 0.44), line);
    canvas.drawCircle(quillon::Offset(w * 0.5, h * 0.5), w * 0.12, line);
    canvas.drawLine(quillon::Offset(w * 0.15, h * 0.85), quillon::Offset(w * 0.85, h * 0.15), line);
  }

  bool shouldRepaint(const quillon::CustomPainter& old) const override {
    // A painter of another type fails the cast and counts as changed.
    const auto* other = dynamic_cast<const LayersGlyphPainter*>(&old);
    return !other || other->kind_ != kind_ || other->color_ != color_;
  }

 private:
  LayersGlyphKind kind_;
  quillon::Color color_;
};

quillon::ViewRef layersGlyph(LayersGlyphKind kind, double size, quillon::Color color) {
  return quillon::makeView<quillon::CustomPaint>(std::make_shared<LayersGlyphPainter>(kind, color), nullptr,
                                                 quillon::Size{size, size});
}

}  // namespace

quillon::ViewRef layersStackGlyph(double size, quillon::Color color) {
  return layersGlyph(LayersGlyphKind::stack, size, color);
}

quillon::ViewRef layersVisibilityOffGlyph(double size, quillon::Color color) {
  return layersGlyph(LayersGlyphKind::visibilityOff, size, color);
}

}  // namespace tovik::editor
