#include "quillon/rendering/render_repaint_boundary.h"

#include <cmath>

#include "quillon/painting/canvas.h"

namespace quillon {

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
