/*
 * Implements three views that blur or recolour, each with a render object that does the painting.
 * Creating a render object ends in the view's own update method, so the first build and later ones
 * set the fields in the same way, and each setter asks for a repaint. The backdrop filter works on
 * what the canvas already holds, while the other two send the child's painting through the effect.
 */
#include "quillon/effects/backdrop_filter.h"

#include "quillon/painting/canvas.h"
#include "quillon/painting/canvas_effects.h"
#include "quillon/painting/paint.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object_kind.h"

namespace quillon {
namespace {

class RenderBackdropFilter : public RenderProxyBox, public RenderObjectKindSource {
 public:
  void set(double sigmaX, double sigmaY, std::optional<ColorFilter> filter) {
    sigmaX_ = sigmaX;
    sigmaY_ = sigmaY;
    filter_ = std::move(filter);
    markNeedsPaint();
  }
  void paint(PaintingContext& context, Offset offset) override {
    // This has to run before the child paints, or the child would be blurred along with what lies
    // under it.
    filterBackdrop(context.canvas(), Rect::fromOffsetSize(offset, size()), sigmaX_, sigmaY_, filter_);
    RenderProxyBox::paint(context, offset);
  }
  std::string debugName() const override { return "RenderBackdropFilter"; }
  RenderObjectKind renderObjectKind() const override { return RenderObjectKind::backdropFilter; }

 private:
  double sigmaX_ = 0, sigmaY_ = 0;
  std::optional<ColorFilter> filter_;
};

class RenderImageFiltered : public RenderProxyBox {
 public:
  void set(double sigmaX, double sigmaY, TileMode tileMode, bool enabled) {
    sigmaX_ = sigmaX;
    sigmaY_ = sigmaY;
    tileMode_ = tileMode;
    enabled_ = enabled;
    markNeedsPaint();
  }
  void paint(PaintingContext& context, Offset offset) override {
    // One positive sigma is enough to blur: 0 and 4 still take the path below, while 0 and 0 paint
    // the child directly.
    if (!enabled_ || (sigmaX_ <= 0 && sigmaY_ <= 0)) return RenderProxyBox::paint(context, offset);
    // The callback captures context and offset by reference, so it may be run only during this
    // call.
    paintBlurred(context.canvas(), Rect::fromOffsetSize(offset, size()), sigmaX_, sigmaY_, tileMode_,
                 [&] { RenderProxyBox::paint(context, offset); });
  }
  std::string debugName() const override { return "RenderImageFiltered"; }

 private:
  double sigmaX_ = 0, sigmaY_ = 0;
  TileMode tileMode_ = TileMode::decal;
  bool enabled_ = true;
};

class RenderColorFiltered : public RenderProxyBox {
 public:
  void setFilter(ColorFilter filter) {
    filter_ = std::move(filter);
    markNeedsPaint();
  }
  void paint(PaintingContext& context, Offset offset) override {
    if (!child()) return;
    Paint layer;
    layer.colorFilter = filter_;
    // The child is gathered in a layer and the filter applies when restore() merges it, so
    // overlapping parts of the child are filtered once, as one picture.
    context.canvas().saveLayer(std::nullopt, layer);
    RenderProxyBox::paint(context, offset);
    context.canvas().restore();
  }
  std::string debugName() const override { return "RenderColorFiltered"; }

 private:
  ColorFilter filter_;
};

}  // namespace

std::unique_ptr<RenderObject> BackdropFilter::createRenderObject(BuildContext& context) const {
  auto r = std::make_unique<RenderBackdropFilter>();
  updateRenderObject(context, *r);
  return r;
}
void BackdropFilter::updateRenderObject(BuildContext&, RenderObject& r) const {
  // The cast is unchecked and relies on r having been made by createRenderObject of the same view
  // class.
  static_cast<RenderBackdropFilter&>(r).set(sigmaX, sigmaY, colorFilter);
}

std::unique_ptr<RenderObject> ImageFiltered::createRenderObject(BuildContext& context) const {
  auto r = std::make_unique<RenderImageFiltered>();
  updateRenderObject(context, *r);
  return r;
}
void ImageFiltered::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderImageFiltered&>(r).set(sigmaX, sigmaY, tileMode, enabled);
}

std::unique_ptr<RenderObject> ColorFiltered::createRenderObject(BuildContext& context) const {
  auto r = std::make_unique<RenderColorFiltered>();
  updateRenderObject(context, *r);
  return r;
}
void ColorFiltered::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderColorFiltered&>(r).setFilter(filter);
}

}  // namespace quillon
