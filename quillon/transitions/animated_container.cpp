/*
 * Builds a box out of nested single-purpose views whose values come from animation tracks.
 * retargetTracks aims the tracks at the view's effective values, and each build samples them at
 * one progress value and wraps the child from the inside out: alignment, padding, clip,
 * decoration, constraints, margin, transform. Layers whose value is absent are left out. Transform
 * and clip behaviour have no track and are read straight from the view.
 */
#include "quillon/transitions/animated_container.h"

#include <algorithm>

#include "quillon/transitions/lerp.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace quillon {
namespace {

// What an empty container lays out as: as big as bounded constraints allow, else nothing.
class RenderFillBounded : public RenderBox {
 public:
  void visitChildren(const std::function<void(RenderObject&)>&) const override {}
  void paint(PaintingContext&, Offset) override {}
  std::string debugName() const override { return "RenderFillBounded"; }

 protected:
  void performLayout() override {
    const BoxConstraints& c = constraints();
    // Each axis is decided alone: a maximum width of 300 with unbounded height asks for 300 by 0,
    // and constrain then raises that to the minimums.
    setSize(c.constrain({c.hasBoundedWidth() ? c.maxWidth : 0.0, c.hasBoundedHeight() ? c.maxHeight : 0.0}));
  }
};

class FillBounded : public LeafRenderObjectView {
 public:
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderFillBounded>();
  }
};

// A curve that overshoots can carry an interpolated inset below zero, so each side is floored
// before it reaches layout.
EdgeInsets nonNegative(EdgeInsets e) {
  return {std::max(e.left, 0.0), std::max(e.top, 0.0), std::max(e.right, 0.0), std::max(e.bottom, 0.0)};
}

// Minimums are settled before maximums, because each maximum is then raised to its minimum: a
// width range of -5 to -8 becomes 0 to 0.
BoxConstraints normalized(BoxConstraints c) {
  c.minWidth = std::max(c.minWidth, 0.0);
  c.minHeight = std::max(c.minHeight, 0.0);
  c.maxWidth = std::max(c.maxWidth, c.minWidth);
  c.maxHeight = std::max(c.maxHeight, c.minHeight);
  return c;
}

class AnimatedContainerState : public ImplicitlyAnimatedState {
 public:
  ViewRef build(BuildContext&) override {
    const double t = progress();
    const auto& v = view();
    ViewRef current = v.child;
    const std::optional<BoxConstraints> constraints = valueAt(constraints_, t);
    // Tight constraints already fix the size, so an empty container needs no filler then.
    if (!current && (!constraints || !constraints->isTight())) current = makeView<FillBounded>();
    if (auto a = valueAt(alignment_, t)) current = makeView<Align>(*a, current);
    if (auto p = valueAt(padding_, t)) current = makeView<Padding>(nonNegative(*p), current);
    const std::optional<BoxDecoration> decoration = valueAt(decoration_, t);
    // The clip sits inside the decoration, so it cuts the child to the outline without cutting the
    // decoration's own painting.
    if (v.clipBehavior != Clip::none && decoration) {
      // Captured by value because the closure can outlive this build's locals.
      const BoxDecoration d = *decoration;
      current = makeView<ClipPath>([d](Size s) { return d.outerPath(Rect::fromOffsetSize({}, s)); }, current,
                                   v.clipBehavior);
    }
    if (decoration) current = makeView<DecoratedBox>(*decoration, current);
    if (auto f = valueAt(foregroundDecoration_, t))
      current = makeView<DecoratedBox>(*f, current, DecorationPosition::foreground);
    // Sits outside padding and decoration, so a width of 100 includes the padding, while the
    // margin is added beyond it.
    if (constraints) current = makeView<ConstrainedBox>(normalized(*constraints), current);
    if (auto m = valueAt(margin_, t)) current = makeView<Padding>(nonNegative(*m), current);
    if (v.transform) current = makeView<Transform>(*v.transform, current);
    return current;
  }

 protected:
  void initTracks() override { retargetTracks(1.0); }
  bool retargetTracks(double t) override {
    const auto& v = view();
    bool changed = retargetOptional(alignment_, v.alignment, t, lerpAlignment);
    changed |= retargetOptional(padding_, v.padding, t, lerpEdgeInsets);
    changed |= retargetOptional(decoration_, v.effectiveDecoration(), t, lerpDecoration);
    changed |= retargetOptional(foregroundDecoration_, v.foregroundDecoration, t, lerpDecoration);
    changed |= retargetOptional(constraints_, v.effectiveConstraints(), t, BoxConstraints::lerp);
    changed |= retargetOptional(margin_, v.margin, t, lerpEdgeInsets);
    return changed;
  }

 private:
  const AnimatedContainer& view() const { return static_cast<const AnimatedContainer&>(viewBase()); }
  std::optional<TweenTrack<Alignment>> alignment_;
  std::optional<TweenTrack<EdgeInsets>> padding_, margin_;
  std::optional<TweenTrack<BoxDecoration>> decoration_, foregroundDecoration_;
  std::optional<TweenTrack<BoxConstraints>> constraints_;
};

}  // namespace

std::optional<BoxDecoration> AnimatedContainer::effectiveDecoration() const {
  if (decoration) return decoration;
  if (!color) return std::nullopt;
  BoxDecoration d;
  d.color = color;
  return d;
}

std::optional<BoxConstraints> AnimatedContainer::effectiveConstraints() const {
  if (!width && !height) return constraints;
  // Either dimension alone is enough: a width of 100 without a height tightens only the width.
  return constraints ? constraints->tighten(width, height) : BoxConstraints::tightFor(width, height);
}

std::unique_ptr<State> AnimatedContainer::createState() const { return std::make_unique<AnimatedContainerState>(); }

}  // namespace quillon
