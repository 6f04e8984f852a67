/*
 * Declares two render objects that size a child by its intrinsic dimensions, and their views.
 * Layout and the intrinsic queries share the same rounding, so a parent that asks for the width
 * beforehand gets the figure layout aims for, before the constraints clamp it.
 */
#pragma once

#include <optional>

#include "quillon/rendering/render_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Sizes its child to the child's maximum intrinsic width (rounded up to a multiple of
// `stepWidth`), and with `stepHeight` its height likewise.
class RenderIntrinsicWidth : public RenderProxyBox {
 public:
  explicit RenderIntrinsicWidth(std::optional<double> stepWidth = {}, std::optional<double> stepHeight = {},
                                std::unique_ptr<RenderBox> child = nullptr);
  void setStepWidth(std::optional<double> step);
  void setStepHeight(std::optional<double> step);
  std::string debugName() const override { return "RenderIntrinsicWidth"; }

 protected:
  void performLayout() override;
  // The minimum equals the maximum because layout aims for the maximum intrinsic width, not for a
  // range.
  double computeMinIntrinsicWidth(double height) const override { return computeMaxIntrinsicWidth(height); }
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

 private:
  // Turns the incoming constraints into the child's: the width is settled first, then the height
  // if a step height is set.
  BoxConstraints childConstraints(const BoxConstraints& c) const;
  std::optional<double> stepWidth_;
  // Being set matters apart from its value: a step of 0 rounds nothing, yet still makes layout
  // tighten the height to the child's intrinsic height.
  std::optional<double> stepHeight_;
};

// Sizes its child to the child's maximum intrinsic height.
class RenderIntrinsicHeight : public RenderProxyBox {
 public:
  explicit RenderIntrinsicHeight(std::unique_ptr<RenderBox> child = nullptr)
      : RenderProxyBox(std::move(child)) {}
  std::string debugName() const override { return "RenderIntrinsicHeight"; }

 protected:
  void performLayout() override;
  // Same as for the width above: a single height is aimed for, so both queries agree.
  double computeMinIntrinsicHeight(double width) const override { return computeMaxIntrinsicHeight(width); }
};

// The steps are optional; without them the child gets its plain maximum intrinsic width and its
// height is not measured.
class IntrinsicWidth : public SingleChildRenderObjectView {
 public:
  explicit IntrinsicWidth(ViewRef child = nullptr, std::optional<double> stepWidth = {},
                          std::optional<double> stepHeight = {}, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        stepWidth(stepWidth),
        stepHeight(stepHeight) {}
  std::optional<double> stepWidth;
  std::optional<double> stepHeight;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Has no settings of its own to pass on, so it does not override updateRenderObject.
class IntrinsicHeight : public SingleChildRenderObjectView {
 public:
  explicit IntrinsicHeight(ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)) {}
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
};

}  // namespace quillon
