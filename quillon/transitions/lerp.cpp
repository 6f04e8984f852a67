#include "quillon/transitions/lerp.h"

#include <algorithm>

namespace quillon {

// Does not clamp t: from 10 to 20 at 1.1 gives 21, so an overshooting curve carries through to
// callers that pass it on.
double lerpDouble(double a, double b, double t) { return a + (b - a) * t; }

Offset lerpOffset(Offset a, Offset b, double t) { return {lerpDouble(a.dx, b.dx, t), lerpDouble(a.dy, b.dy, t)}; }

Size lerpSize(Size a, Size b, double t) { return {lerpDouble(a.width, b.width, t), lerpDouble(a.height, b.height, t)}; }

Alignment lerpAlignment(Alignment a, Alignment b, double t) { return {lerpDouble(a.x, b.x, t), lerpDouble(a.y, b.y, t)}; }

EdgeInsets lerpEdgeInsets(const EdgeInsets& a, const EdgeInsets& b, double t) {
  return {lerpDouble(a.left, b.left, t), lerpDouble(a.top, b.top, t), lerpDouble(a.right, b.right, t),
          lerpDouble(a.bottom, b.bottom, t)};
}

namespace {

Radius lerpRadius(Radius a, Radius b, double t) { return {lerpDouble(a.x, b.x, t), lerpDouble(a.y, b.y, t)}; }

BorderSide lerpSide(const BorderSide& a, const BorderSide& b, double t) {
  // A missing side fades from a zero-width side of the other's colour.
  BorderSide from = a.style == BorderStyle::none ? BorderSide{b.color.withAlpha(0), 0, b.style, b.strokeAlign} : a;
  BorderSide to = b.style == BorderStyle::none ? BorderSide{a.color.withAlpha(0), 0, a.style, a.strokeAlign} : b;
  if (a.style == BorderStyle::none && b.style == BorderStyle::none) return BorderSide::none();
  return {Color::lerp(from.color, to.color, t), std::max(0.0, lerpDouble(from.width, to.width, t)),
          t < 0.5 ? from.style : to.style, lerpDouble(from.strokeAlign, to.strokeAlign, t)};
}

BoxShadow lerpShadow(const BoxShadow& a, const BoxShadow& b, double t) {
  return {Color::lerp(a.color, b.color, t), lerpOffset(a.offset, b.offset, t),
          std::max(0.0, lerpDouble(a.blurRadius, b.blurRadius, t)), lerpDouble(a.spreadRadius, b.spreadRadius, t),
          t < 0.5 ? a.blurStyle : b.blurStyle};
}

// Keeps offset, blur and spread, so an unpaired shadow fades in place instead of growing or
// sliding.
BoxShadow faded(const BoxShadow& s) {
  BoxShadow out = s;
  out.color = s.color.withAlpha(0);
  return out;
}

}  // namespace

BorderRadius lerpBorderRadius(const BorderRadius& a, const BorderRadius& b, double t) {
  return {lerpRadius(a.topLeft, b.topLeft, t), lerpRadius(a.topRight, b.topRight, t),
          lerpRadius(a.bottomRight, b.bottomRight, t), lerpRadius(a.bottomLeft, b.bottomLeft, t)};
}

BoxDecoration lerpDecoration(const BoxDecoration& a, const BoxDecoration& b, double t) {
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  BoxDecoration out;
  if (a.color || b.color)
    out.color = Color::lerp(a.color.value_or(b.color->withAlpha(0)), b.color.value_or(a.color->withAlpha(0)), t);
  out.gradient = t < 0.5 ? a.gradient : b.gradient;
  // Images do not blend: the nearer end's image shows.
  out.image = t < 0.5 ? a.image : b.image;
  // Unset on both sides stays unset; otherwise the side without a border is blended as a default
  // Border.
  if (a.border || b.border) {
    const Border from = a.border.value_or(Border{}), to = b.border.value_or(Border{});
    out.border = Border{lerpSide(from.top, to.top, t), lerpSide(from.right, to.right, t),
                        lerpSide(from.bottom, to.bottom, t), lerpSide(from.left, to.left, t)};
  }
  if (a.borderRadius || b.borderRadius)
    out.borderRadius = lerpBorderRadius(a.borderRadius.value_or(BorderRadius{}), b.borderRadius.value_or(BorderRadius{}), t);
  // Shadows pair up by index, and the longer list sets the count. From one shadow to three, the
  // first blends while the second and third fade in from transparent.
  const size_t n = std::max(a.boxShadow.size(), b.boxShadow.size());
  for (size_t i = 0; i < n; ++i) {
    const BoxShadow from = i < a.boxShadow.size() ? a.boxShadow[i] : faded(b.boxShadow[i]);
    const BoxShadow to = i < b.boxShadow.size() ? b.boxShadow[i] : faded(a.boxShadow[i]);
    out.boxShadow.push_back(lerpShadow(from, to, t));
  }
  out.shape = t < 0.5 ? a.shape : b.shape;
  // At exactly 0.5 the second decoration's value is taken, as for the shape, image and gradient.
  out.backgroundBlendMode = t < 0.5 ? a.backgroundBlendMode : b.backgroundBlendMode;
  return out;
}

}  // namespace quillon
