/*
 * Declares a box that derives its size from a ratio and imposes it on its child.
 */
#pragma once

#include "quillon/rendering/render_box.h"

namespace quillon {

// Sizes itself to width / height = aspectRatio within its constraints.
class RenderRatioBox : public RenderProxyBox {
 public:
  // An unusable ratio becomes 1 here, whereas setAspectRatio ignores it and keeps the current one.
  explicit RenderRatioBox(double aspectRatio, std::unique_ptr<RenderBox> child = nullptr);
  void setAspectRatio(double r);
  double aspectRatio() const { return aspectRatio_; }
  std::string debugName() const override { return "RenderRatioBox"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  // Needs at least one bounded axis to start from, which performLayout checks before calling.
  Size applyAspectRatio(const BoxConstraints& c) const;
  double aspectRatio_;
};

}  // namespace quillon
