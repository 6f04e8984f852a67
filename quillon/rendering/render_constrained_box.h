#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// Adds constraints to those of its parent (a sized box is tight additional constraints).
class RenderConstrainedBox : public RenderProxyBox {
 public:
  explicit RenderConstrainedBox(BoxConstraints additional = {}, std::unique_ptr<RenderBox> child = nullptr);
  const BoxConstraints& additionalConstraints() const { return additional_; }
  void setAdditionalConstraints(const BoxConstraints& c);
  std::string debugName() const override { return "RenderConstrainedBox"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  BoxConstraints additional_;
};

// Gives its child a size relative to the space available (a fraction of the incoming maximum).
class RenderFractionallySizedBox : public RenderProxyBox {
 public:
  RenderFractionallySizedBox(std::optional<double> widthFactor, std::optional<double> heightFactor,
                             Alignment alignment, std::unique_ptr<RenderBox> child = nullptr);
  void setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor);
  void setAlignment(Alignment alignment);
  std::string debugName() const override { return "RenderFractionallySizedBox"; }

 protected:
  void performLayout() override;

 private:
  std::optional<double> widthFactor_;
  std::optional<double> heightFactor_;
  Alignment alignment_;
};

}  // namespace quillon
