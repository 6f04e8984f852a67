/*
 * Declares the wrapping container and the settings that steer it. A whole WrapConfig is handed
 * over at once and compared field by field, so setConfig can skip an unchanged one. Layout fills
 * in the run count and the child offsets that painting and hit testing rely on.
 */
#pragma once

#include "quillon/rendering/render_flex.h"
#include "quillon/rendering/render_stack.h"

namespace quillon {

enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class WrapCrossAlignment { start, end, center };

// Spacing and alignment apply along a run, runSpacing and runAlignment between runs, and
// crossAxisAlignment places a child within the depth of its own run.
struct WrapConfig {
  Axis direction = Axis::horizontal;
  WrapAlignment alignment = WrapAlignment::start;
  double spacing = 0;
  WrapAlignment runAlignment = WrapAlignment::start;
  double runSpacing = 0;
  WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
  TextDirection textDirection = TextDirection::ltr;
  VerticalDirection verticalDirection = VerticalDirection::down;
  Clip clipBehavior = Clip::none;
  bool operator==(const WrapConfig&) const = default;
};

// Places children in runs along the main axis, starting a new run when one is full.
class RenderWrap : public RenderContainerBox {
 public:
  explicit RenderWrap(WrapConfig config = {});
  void setConfig(const WrapConfig& config);
  int runCount() const { return runCount_; }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override { return defaultHitTestChildren(result, position); }
  std::string debugName() const override { return "RenderWrap"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  WrapConfig config_;
  // Set by each layout; 0 until the first one and when there are no children.
  int runCount_ = 0;
};

}  // namespace quillon
