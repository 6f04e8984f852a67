#pragma once

#include "quillon/foundation/edge_insets.h"
#include "quillon/rendering/render_box.h"

namespace quillon {

// Insets its child by padding.
class RenderPadding : public RenderProxyBox {
 public:
  explicit RenderPadding(EdgeInsets padding = {}, std::unique_ptr<RenderBox> child = nullptr);
  const EdgeInsets& padding() const { return padding_; }
  void setPadding(const EdgeInsets& padding);
  std::string debugName() const override { return "RenderPadding"; }

 protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  EdgeInsets padding_;
};

}  // namespace quillon
