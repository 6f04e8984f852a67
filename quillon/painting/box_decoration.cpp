/*
 * Turns a decoration into canvas calls, painted back to front: shadows, then colour or gradient,
 * then the image, then the border. Painting, hit testing and the outer path all take their outline
 * from shapeOf, so what is drawn and what can be hit agree. A circle shape takes precedence over
 * any border radius.
 */
#include "quillon/painting/box_decoration.h"

#include "quillon/painting/canvas.h"

namespace quillon {
namespace {

RRect shapeOf(const BoxDecoration& d, const Rect& rect) {
  if (d.shape == BoxShape::circle) {
    const double r = rect.size().shortestSide() / 2;
    return RRect::fromRectAndRadius(Rect::fromCircle(rect.center(), r), Radius::circular(r));
  }
  if (d.borderRadius) return d.borderRadius->toRRect(rect);
  return RRect::fromRectAndRadius(rect, {});
}

}  // namespace

Path BoxDecoration::outerPath(const Rect& rect) const {
  Path p;
  p.addRRect(shapeOf(*this, rect));
  return p;
}

bool BoxDecoration::hitTest(Size size, Offset position) const {
  return shapeOf(*this, Rect::fromOffsetSize({}, size)).contains(position);
}

void BoxDecoration::paint(Canvas& canvas, const Rect& rect) const {
  const RRect shape = shapeOf(*this, rect);
  for (const BoxShadow& shadow : boxShadow) {
    Paint p = Paint::fill(shadow.color);
    p.maskBlurSigma = convertRadiusToSigma(shadow.blurRadius);
    canvas.drawRRect(shape.shift(shadow.offset).inflate(shadow.spreadRadius), p);
  }
  if (color || gradient) {
    Paint p = Paint::fill(color.value_or(colors::black));
    if (gradient) {
      Gradient g = *gradient;
      // Gradient geometry is relative to the box: a transform (rotation, ellipse) must apply in box
      // space too, so the box offset goes in front of it rather than into the points.
      if (g.transform) {
        // The gradient's own transform runs first and the move to the box second, so a rotation
        // still turns about the point it was written for.
        g.transform = Matrix4::translation(rect.left, rect.top) * *g.transform;
      } else {
        auto shift = [&](Offset o) { return o + rect.topLeft(); };
        g.from = shift(g.from);
        g.to = shift(g.to);
        g.center = shift(g.center);
        if (g.focal) g.focal = shift(*g.focal);
      }
      p.shader = g;
      // With a shader, setSource uses the paint's colour only for its opacity; black stands in so
      // that the box colour's alpha does not fade the gradient.
      p.color = colors::black;
    }
    if (backgroundBlendMode) p.blendMode = *backgroundBlendMode;
    canvas.drawRRect(shape, p);
  }
  if (image) {
    canvas.save();
    canvas.clipRRect(shape);
    image->paint(canvas, rect);
    canvas.restore();
  }
  if (border) {
    const Border& b = *border;
    if (b.isUniform()) {
      const BorderSide& s = b.top;
      if (s.style == BorderStyle::solid && s.width > 0) {
        // Outer and inner edges follow strokeAlign: inside (-1), centre (0) or outside (1).
        const double outside = s.width * (1 + s.strokeAlign) / 2;
        // For a width of 2, alignment -1 gives edges at 0 and -2, alignment 0 gives 1 and -1, and
        // alignment 1 gives 2 and 0.
        const RRect outer = shape.inflate(outside);
        const RRect inner = shape.inflate(outside - s.width);
        canvas.drawDRRect(outer, inner, Paint::fill(s.color));
      }
    } else {
      // Sides of different widths: trapezoids meeting at the corners (square corners).
      const Rect o = rect;
      const Rect i = Rect::fromLTRB(o.left + b.left.width, o.top + b.top.width, o.right - b.right.width,
                                    o.bottom - b.bottom.width);
      auto side = [&](const BorderSide& s, std::vector<Offset> points) {
        if (s.style != BorderStyle::solid || s.width <= 0) return;
        Path p;
        p.addPolygon(points, true);
        canvas.drawPath(p, Paint::fill(s.color));
      };
      // Each side lists its outer edge, then its inner edge backwards. In a 100 wide box with top
      // 4, left 2 and right 6, the top is (0,0), (100,0), (94,4), (2,4).
      side(b.top, {o.topLeft(), {o.right, o.top}, {i.right, i.top}, i.topLeft()});
      side(b.right, {{o.right, o.top}, o.bottomRight(), i.bottomRight(), {i.right, i.top}});
      side(b.bottom, {o.bottomRight(), {o.left, o.bottom}, {i.left, i.bottom}, i.bottomRight()});
      side(b.left, {{o.left, o.bottom}, o.topLeft(), i.topLeft(), {i.left, i.bottom}});
    }
  }
}

}  // namespace quillon
