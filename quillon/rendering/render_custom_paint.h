#pragma once

#include <memory>

#include "quillon/foundation/change_notifier.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

class Canvas;

// Drawing code supplied by the application.
class CustomPainter {
 public:
  virtual ~CustomPainter() = default;
  virtual void paint(Canvas& canvas, Size size) = 0;
  // Whether a new painter draws differently from `old` (called when the painter is replaced).
  virtual bool shouldRepaint(const CustomPainter& old) const = 0;
  // Whether `position` hits the painting; null means the whole box.
  virtual std::optional<bool> hitTest(Offset position) const { (void)position; return std::nullopt; }
  // Repaints whenever this notifies; may be null.
  virtual Listenable* repaint() const { return nullptr; }
  // Whether it never draws outside the size it is given: a repaint it asks for then draws again
  // only that box of the frame.
  virtual bool paintsInsideSize() const { return false; }
};

// Paints with a painter below its child and a foreground painter above it.
class RenderCustomPaint : public RenderProxyBox {
 public:
  RenderCustomPaint(std::shared_ptr<CustomPainter> painter, std::shared_ptr<CustomPainter> foregroundPainter,
                    Size preferredSize, std::unique_ptr<RenderBox> child = nullptr);
  void setPainter(std::shared_ptr<CustomPainter> painter);
  void setForegroundPainter(std::shared_ptr<CustomPainter> painter);
  void setPreferredSize(Size s);
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset position) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;
  void attach(PipelineOwner& owner) override;
  void detach() override;
  std::string debugName() const override { return "RenderCustomPaint"; }

 protected:
  void performLayout() override;

 private:
  void listen();
  void repaintFor(const CustomPainter& painter);
  std::shared_ptr<CustomPainter> painter_;
  std::shared_ptr<CustomPainter> foregroundPainter_;
  Size preferredSize_;
  ListenerHandle painterListener_;
  ListenerHandle foregroundListener_;
  // Where the box showed on the frame when it was painted last, and in which paint.
  std::optional<Rect> paintedFrameArea_;
  int paintedIn_ = -1;
};

}  // namespace quillon
