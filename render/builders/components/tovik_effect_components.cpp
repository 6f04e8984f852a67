/*
 * Brackets a child's painting with canvas state read from the element's parameters. Each
 * paintBracketed reads its parameters, opens a save or a layer when one is needed, and then runs
 * paintChild inside it. EffectCanvasRestore undoes that state on scope exit. Some parameter values
 * paint the child without any bracket or skip it altogether.
 */
#include "render/builders/components/tovik_effect_components.h"

#include <algorithm>
#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_object.h"
#include "render/builders/components/tovik_coord_space.h"
#include "render/builders/components/tovik_path_parser.h"

namespace tovik::render {
namespace {

constexpr double kEffectRadiansPerDegree = 0.017453292519943295;

// A NaN or infinite parameter becomes the fallback, so the arithmetic and the canvas calls below
// start from finite numbers.
double effectNumber(const TovikParams& params, const char* key, double fallback) {
  const double v = params.get<double>(key, fallback);
  return std::isfinite(v) ? v : fallback;
}

// Restores the canvas to where it stood, also when the child throws.
class EffectCanvasRestore {
 public:
  // The count has to be taken before the save or saveLayer it guards. Built afterwards, the guard
  // would record the raised count and leave that state on the canvas.
  explicit EffectCanvasRestore(quillon::Canvas& canvas) : canvas_(canvas), count_(canvas.getSaveCount()) {}
  ~EffectCanvasRestore() { canvas_.restoreToCount(count_); }
  EffectCanvasRestore(const EffectCanvasRestore&) = delete;
  EffectCanvasRestore& operator=(const EffectCanvasRestore&) = delete;

 private:
  quillon::Canvas& canvas_;
  int count_;
};

}  // namespace

void TovikClip::paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                               const std::function<void()>& paintChild) {
  const std::string shape = params_->get<std::string>("shape", "rect");
  const double radius = effectNumber(*params_, "radius", 0);
  const std::string d = params_->get<std::string>("d", "");
  quillon::Canvas& canvas = context.canvas();
  const quillon::Rect rect = quillon::Rect::fromOffsetSize(offset, size);
  EffectCanvasRestore restore(canvas);
  canvas.save();
  // An unknown shape name, or "path" with an empty "d", ends in the last branch and clips to the
  // plain rectangle.
  if (shape == "rrect") {
    canvas.clipRRect(quillon::RRect::fromRectAndRadius(rect, quillon::Radius::circular(radius)));
  } else if (shape == "circle") {
    // The circle is centred and fits the shorter side: a 200 × 100 area gives r = 50, so it spans
    // x from 50 to 150 within the area.
    const double r = std::min(size.width, size.height) / 2;
    const quillon::Offset c = rect.center();
    quillon::Path circle;
    circle.addOval(quillon::Rect::fromLTWH(c.dx - r, c.dy - r, 2 * r, 2 * r));
    canvas.clipPath(circle);
  } else if (shape == "path" && !d.empty()) {
    canvas.clipPath(parseTovikPath(d, TovikCoordSpace::relative(offset, size)));
  } else {
    canvas.clipRect(rect);
  }
  paintChild();
}

void TovikOpacity::paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                                  const std::function<void()>& paintChild) {
  const double value = std::clamp(effectNumber(*params_, "value", 1.0), 0.0, 1.0);
  // At 0 the child is not painted at all, and at 1 it paints straight onto the canvas; only values
  // in between pay for a layer.
  if (value <= 0) return;
  if (value >= 1) {
    paintChild();
    return;
  }
  quillon::Canvas& canvas = context.canvas();
  EffectCanvasRestore restore(canvas);
  // The layer fades the child as one image, so its overlapping parts do not show through each
  // other. Only the alpha of the white paint matters.
  canvas.saveLayer(quillon::Rect::fromOffsetSize(offset, size), quillon::Paint::fill(quillon::colors::white.withOpacity(value)));
  paintChild();
}

void TovikTransform::paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                                    const std::function<void()>& paintChild) {
  quillon::Offset origin{0.5, 0.5};
  const std::vector<quillon::Offset> given = pointListOfParam(TovikParams::resolve((*params_)["origin"]));
  if (!given.empty() && std::isfinite(given.front().dx) && std::isfinite(given.front().dy)) origin = given.front();
  const double rotate = effectNumber(*params_, "rotate", 0);
  const double scale = effectNumber(*params_, "scale", 1);
  // "scaleX" and "scaleY" each override "scale" for their own axis.
  const double scaleX = effectNumber(*params_, "scaleX", scale);
  const double scaleY = effectNumber(*params_, "scaleY", scale);
  const double translateX = effectNumber(*params_, "translateX", 0);
  const double translateY = effectNumber(*params_, "translateY", 0);
  // A singular transform would leave the canvas unusable for the rest of the frame.
  if (scaleX == 0 || scaleY == 0) return;
  // The origin is a fraction of the area: with offset (10, 20), size 100 × 50 and the default
  // origin, the pivot is (60, 45).
  const quillon::Offset pivot{offset.dx + origin.dx * size.width, offset.dy + origin.dy * size.height};
  quillon::Canvas& canvas = context.canvas();
  EffectCanvasRestore restore(canvas);
  canvas.save();
  canvas.translate(pivot.dx, pivot.dy);
  if (rotate != 0) canvas.rotate(rotate * kEffectRadiansPerDegree);
  if (scaleX != 1 || scaleY != 1) canvas.scale(scaleX, scaleY);
  canvas.translate(-pivot.dx, -pivot.dy);
  // Coming last, the shift is measured in the child's already rotated and scaled axes:
  // "translateX" 0.1 on a width of 100 at scale 2 moves it 20 pixels.
  if (translateX != 0 || translateY != 0) canvas.translate(translateX * size.width, translateY * size.height);
  paintChild();
}

}  // namespace tovik::render
