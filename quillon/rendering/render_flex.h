/*
 * Declares the row and column layout with its settings and the per-child data it reads. A
 * FlexConfig is replaced as a whole, and its comparison lets setConfig ignore an equal one. Flex
 * and fit are kept in each child's parent data instead, so they are changed through setFlex, which
 * asks the child's parent for a new layout.
 */
#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class MainAxisSize { min, max };
// `baseline` takes effect only in a row; in a column it leaves children at cross offset 0.
enum class CrossAxisAlignment { start, end, center, stretch, baseline };
enum class VerticalDirection { up, down };
enum class FlexFit { tight, loose };

// A factor of 0 lets the child choose its own main extent; `fit` matters only for a positive
// factor.
struct FlexParentData : BoxParentData {
  int flex = 0;
  FlexFit fit = FlexFit::tight;
};

struct FlexConfig {
  Axis direction = Axis::horizontal;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  TextDirection textDirection = TextDirection::ltr;
  VerticalDirection verticalDirection = VerticalDirection::down;
  TextBaseline textBaseline = TextBaseline::alphabetic;
  // Put between neighbouring children, so three of them use two gaps, in addition to what the main
  // axis alignment adds.
  double spacing = 0;
  bool operator==(const FlexConfig&) const = default;
};

// Lays children out in a row or column; children with a flex factor share the free space.
class RenderFlex : public RenderContainerBox {
 public:

  explicit RenderFlex(FlexConfig config = {});
  const FlexConfig& config() const { return config_; }
  void setConfig(const FlexConfig& config);
  static void setFlex(RenderBox& child, int flex, FlexFit fit = FlexFit::tight);
  // How far children reach past the end of the main axis (0 when they fit).
  double overflow() const { return overflow_; }

  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override { return defaultHitTestChildren(result, position); }
  std::string debugName() const override { return "RenderFlex"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) const override;
  std::unique_ptr<ParentData> createParentData() const override { return std::make_unique<FlexParentData>(); }
  bool hasParentDataOfRightType(const ParentData* d) const override {
    return dynamic_cast<const FlexParentData*>(d) != nullptr;
  }

 private:
  double intrinsicSize(Axis sizingDirection, double extent, bool max) const;
  FlexConfig config_;
  // Set by performLayout; above 0 it makes paint clip to the box.
  double overflow_ = 0;
};

}  // namespace quillon
