#include "quillon/rendering/render_repaint_boundary.h"

#include <cmath>

#include "quillon/painting/canvas.h"
#include "quillon/painting/raster_layer.h"

namespace quillon {

RenderRepaintBoundary::RenderRepaintBoundary(std::unique_ptr<RenderBox> child) : RenderProxyBox(std::move(child)) {}
RenderRepaintBoundary::~RenderRepaintBoundary() = default;

bool RenderRepaintBoundary::composeKeptPicture(PaintingContext& context, Offset offset) {
  return layer_ && layer_->composeOnto(context.canvas(), offset);
}

void RenderRepaintBoundary::paintAndKeepPicture(PaintingContext& context, Offset offset, bool changed) {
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
