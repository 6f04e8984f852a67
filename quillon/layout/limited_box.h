/*
 * Pairs a render box that limits its child on unbounded axes with the view that configures it: the
 * view holds plain limits, which it gives to a new render object and copies into an existing one
 * on update.
 */
#pragma once

#include "quillon/foundation/geometry.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Caps its child's size at the limits, but only on an axis whose incoming maximum is unbounded.
class RenderLimitedBox : public RenderProxyBox {
 public:
  // An infinite limit, the default, leaves an unbounded axis unbounded.
  explicit RenderLimitedBox(double maxWidth = kInfinity, double maxHeight = kInfinity,
                            std::unique_ptr<RenderBox> child = nullptr);
  void setMaxWidth(double value);
  void setMaxHeight(double value);
  double maxWidth() const { return maxWidth_; }
  double maxHeight() const { return maxHeight_; }
  std::string debugName() const override { return "RenderLimitedBox"; }

 protected:
  void performLayout() override;

 private:
  // Minimums pass through unchanged; a maximum is replaced only when it is infinite.
  BoxConstraints limited(const BoxConstraints& c) const;
  double maxWidth_;
  double maxHeight_;
};

// updateRenderObject casts without a check, so it must be given the type that createRenderObject
// makes.
class LimitedBox : public SingleChildRenderObjectView {
 public:
  explicit LimitedBox(ViewRef child = nullptr, double maxWidth = kInfinity, double maxHeight = kInfinity,
                      KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        maxWidth(maxWidth),
        maxHeight(maxHeight) {}
  double maxWidth;
  double maxHeight;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
