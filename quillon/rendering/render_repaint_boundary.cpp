#include "quillon/rendering/render_repaint_boundary.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/raster_layer.h"

namespace quillon {

RenderRepaintBoundary::RenderRepaintBoundary(std::unique_ptr<RenderBox> child) : RenderProxyBox(std::move(child)) {}
RenderRepaintBoundary::~RenderRepaintBoundary() { forgetDeferredPicture(); }

void RenderRepaintBoundary::detach() {
  forgetDeferredPicture();
  RenderProxyBox::detach();
}

void RenderRepaintBoundary::forgetDeferredPicture() {
  if (deferredTarget_ && owner()) owner()->forgetDeferredPicture(*this);
  deferredTarget_.reset();
}

void RenderRepaintBoundary::keepDeferredPicture() {
  const bool unchanged = deferredTarget_ && attached() && !needsPaint() && paintedSize_ == size();
  const std::optional<RasterLayerTarget> target = deferredTarget_;
  forgetDeferredPicture();
  if (!unchanged) return;
  layer_ = RasterLayer::record(*target, [this](Canvas& canvas) {
    PaintingContext recording(canvas);
    paint(recording, {});
  });
  layerRefused_ = layer_ == nullptr;
}

bool RenderRepaintBoundary::composeKeptPicture(PaintingContext& context, Offset offset) {
  return layer_ && layer_->composeOnto(context.canvas(), offset);
}

void RenderRepaintBoundary::paintAndKeepPicture(PaintingContext& context, Offset offset, bool changed) {
  forgetDeferredPicture();
  // Painted for the first time (a row that a jump or a scroll brings in): the picture would only
  // show again at a later frame, so the owner keeps it once this frame is shown, and a frame that
  // brings in a screenful of such subtrees does not pay for their pictures.
  if (!paintedSize_ && owner() && owner()->defersPictures()) {
    paintedSize_ = size();
    changedLast_ = false;
    layer_.reset();
    deferredTarget_ = RasterLayer::targetOf(context.canvas(), offset);
    if (deferredTarget_) owner()->deferPicture(*this);
    return paint(context, offset);
  }
  const bool resized = changed && paintedSize_ && *paintedSize_ != size();
  // A subtree that changes at every frame (text streaming in) would pay for a picture it never
  // shows again: it too is painted directly until a frame leaves it as it was.
  const bool repainted = changed && paintedSize_.has_value();
  const bool changing = repainted && changedLast_;
  changedLast_ = repainted;
  paintedSize_ = size();
  if (resized || changing) {
    layer_.reset();
    return paint(context, offset);
  }
  if (layerRefused_ && !changed) return paint(context, offset);
  layer_ = RasterLayer::record(context.canvas(), offset, [this](Canvas& canvas) {
    PaintingContext recording(canvas);
    paint(recording, {});
  });
  layerRefused_ = layer_ == nullptr;
  if (!layer_ || !layer_->composeOnto(context.canvas(), offset)) paint(context, offset);
}

Image RenderRepaintBoundary::toImage(double pixelRatio) {
  if (!hasSize()) return {};
  Image image = Image::create(int(std::ceil(size().width * pixelRatio)), int(std::ceil(size().height * pixelRatio)));
  {
    Canvas canvas(image, pixelRatio);
    PaintingContext context(canvas);
    paint(context, {});
  }
  return image;
}

void RenderLayoutCallbackBox::performLayout() {
  if (callback_) {
    const BoxConstraints c = constraints();
    invokeLayoutCallback([&] { callback_(c); });
  }
  RenderProxyBox::performLayout();
}

}  // namespace quillon
