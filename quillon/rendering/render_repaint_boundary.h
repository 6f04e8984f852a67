#pragma once

#include <optional>

#include "quillon/painting/image.h"
#include "quillon/painting/raster_layer.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// Marks a subtree that paints on its own and can be captured as an image. It keeps the picture
// of its last painting and composes it again while nothing inside it changes, so that a change
// elsewhere in the frame does not paint the subtree anew.
class RenderRepaintBoundary : public RenderProxyBox {
 public:
  explicit RenderRepaintBoundary(std::unique_ptr<RenderBox> child = nullptr);
  ~RenderRepaintBoundary() override;
  bool isRepaintBoundary() const override { return true; }
  // The subtree painted into a new image of size × pixelRatio; null before layout.
  Image toImage(double pixelRatio = 1.0);
  std::string debugName() const override { return "RenderRepaintBoundary"; }
  void detach() override;

 private:
  friend class PaintingContext;
  friend class PipelineOwner;
  // Draws the kept picture at `offset`; false, with nothing drawn, when there is none that holds
  // what shows there.
  bool composeKeptPicture(PaintingContext& context, Offset offset);
  // Paints the subtree, recording its picture to keep unless its drawing cannot be kept.
  void paintAndKeepPicture(PaintingContext& context, Offset offset, bool changed);
  // Records the picture of the first painting, when it was deferred and nothing inside changed since.
  void keepDeferredPicture();
  void forgetDeferredPicture();

  std::unique_ptr<RasterLayer> layer_;
  // Set when the last recording could not be kept (its drawing reads what lies under it): the
  // subtree is painted directly until something inside it changes.
  bool layerRefused_ = false;
  // The size at the last painting. A subtree painted at a new size is being resized (a window
  // drag, a pane gliding open) and is likely to change again at the next frame, so it is painted
  // directly, without the cost of keeping a picture, until its size holds.
  std::optional<Size> paintedSize_;
  // Whether the last painting was of a changed subtree.
  bool changedLast_ = false;
  // Where the first painting drew, while its picture is still to be kept.
  std::optional<RasterLayerTarget> deferredTarget_;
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
