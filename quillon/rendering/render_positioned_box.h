/*
 * Declares a box that places its child by an alignment and can size itself as a multiple of the
 * child. Alignment and factors all feed layout, so changing one of them lays the box out again.
 */
#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// Aligns its child within itself; with a factor, sizes itself to the child times the factor.
class RenderPositionedBox : public RenderProxyBox {
 public:
  // Without factors the box fills each bounded axis and wraps the child on an unbounded one.
  explicit RenderPositionedBox(Alignment alignment = Alignment::center(), std::optional<double> widthFactor = {},
                               std::optional<double> heightFactor = {}, std::unique_ptr<RenderBox> child = nullptr);
  void setAlignment(Alignment a);
  void setWidthFactor(std::optional<double> f);
  void setHeightFactor(std::optional<double> f);
  Alignment alignment() const { return alignment_; }
  std::string debugName() const override { return "RenderPositionedBox"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  Alignment alignment_;
  // Empty means no scaling was asked for, which is not the same as 1: a factor of 1 wraps the
  // child even on a bounded axis.
  std::optional<double> widthFactor_;
  std::optional<double> heightFactor_;
};

}  // namespace quillon
