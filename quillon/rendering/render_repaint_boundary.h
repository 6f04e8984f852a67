#pragma once

#include "quillon/painting/image.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// Marks a subtree that paints on its own and can be captured as an image.
class RenderRepaintBoundary : public RenderProxyBox {
 public:
  explicit RenderRepaintBoundary(std::unique_ptr<RenderBox> child = nullptr) : RenderProxyBox(std::move(child)) {}
  bool isRepaintBoundary() const override { return true; }
  // The subtree painted into a new image of size × pixelRatio; null before layout.
  Image toImage(double pixelRatio = 1.0);
  std::string debugName() const override { return "RenderRepaintBoundary"; }
};

// Calls back during its layout with its constraints so that its child can be built then.
class RenderLayoutCallbackBox : public RenderProxyBox {
 public:
  using Callback = std::function<void(const BoxConstraints&)>;
  explicit RenderLayoutCallbackBox(Callback callback = {}) : callback_(std::move(callback)) {}
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Asks for the callback to run at the next layout even when the constraints stay the same.
  void markNeedsBuild() { markNeedsLayout(); }
  std::string debugName() const override { return "RenderLayoutCallbackBox"; }

 protected:
  void performLayout() override;

 private:
  Callback callback_;
};

}  // namespace quillon
