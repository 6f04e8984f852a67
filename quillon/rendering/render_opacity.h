#pragma once

#include "quillon/rendering/render_box.h"

namespace quillon {

// Paints its child partly transparent, as one layer.
class RenderOpacity : public RenderProxyBox {
 public:
  explicit RenderOpacity(double opacity = 1, std::unique_ptr<RenderBox> child = nullptr);
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderOpacity"; }

 private:
  double opacity_;
};

// Lays its child out but neither paints it nor lets it be hit, and takes no space.
class RenderOffstage : public RenderProxyBox {
 public:
  explicit RenderOffstage(bool offstage = true, std::unique_ptr<RenderBox> child = nullptr);
  void setOffstage(bool offstage);
  bool offstage() const { return offstage_; }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTest(HitTestResult& result, Offset position) override;
  std::string debugName() const override { return "RenderOffstage"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) const override;

 private:
  bool offstage_;
};

}  // namespace quillon
