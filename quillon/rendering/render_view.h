#pragma once

#include <memory>

#include "quillon/painting/image.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// Physical size and pixel ratio of a view; the root is laid out at size / devicePixelRatio.
struct ViewConfiguration {
  Size physicalSize;
  double devicePixelRatio = 1;
  Size logicalSize() const { return physicalSize / devicePixelRatio; }
  bool operator==(const ViewConfiguration&) const = default;
};

// The root of a render tree: lays its child out tight to the view and paints the frame.
class RenderView : public RenderObject {
 public:
  explicit RenderView(ViewConfiguration configuration = {});
  ~RenderView() override;

  void setConfiguration(const ViewConfiguration& c);
  const ViewConfiguration& configuration() const { return configuration_; }
  Size size() const { return configuration_.logicalSize(); }
  RenderBox* child() const { return child_.get(); }
  std::unique_ptr<RenderBox> setChild(std::unique_ptr<RenderBox> child);

  // Lays out from the root (the whole tree is one relayout boundary here).
  void performLayoutFromRoot() { layoutWithoutResize(); }
  // Paints the whole tree into an image of the physical size.
  Image compositeFrame();
  // Paints into an existing image of the physical size (the window's back buffer). When the
  // image holds the last frame painted and the changes since were confined to an area, only that
  // area is painted again, and nothing when nothing was marked since.
  void paintInto(Image& target, bool holdsLastFrame = false);
  // The part of the frame the last paint drew, in its pixels.
  const Rect& lastPaintedArea() const { return lastPaintedArea_; }
  bool hitTest(HitTestResult& result, Offset position);

  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderView"; }

 protected:
  void performLayout() override;

 private:
  ViewConfiguration configuration_;
  std::unique_ptr<RenderBox> child_;
  Rect lastPaintedArea_;
};

}  // namespace quillon
