#pragma once

#include <functional>

#include "quillon/navigation/custom_single_child_layout.h"
#include "quillon/navigation/modal_route.h"

namespace quillon {

// Over: the popup covers the anchor, its top on the anchor's top.
enum class PopupPlacement { below, above, over };

// Places a popup next to an anchor rectangle: on the preferred side when it fits there (else
// the side with more room), aligned with the anchor's start, kept `margin` inside the screen.
class AnchoredPopupLayout : public SingleChildLayoutDelegate {
 public:
  AnchoredPopupLayout(Rect anchor, PopupPlacement placement, double margin = 8.0)
      : anchor_(anchor), placement_(placement), margin_(margin) {}
  BoxConstraints getConstraintsForChild(const BoxConstraints& constraints) const override;
  Offset getPositionForChild(Size size, Size childSize) const override;
  bool shouldRelayout(const SingleChildLayoutDelegate& old) const override;

 private:
  Rect anchor_;
  PopupPlacement placement_;
  double margin_;
};

// A popup shown next to a target (a menu, a dropdown): a tap outside it closes it.
class AnchoredPopupRoute : public ModalRoute {
 public:
  using Builder = std::function<ViewRef(BuildContext&)>;
  AnchoredPopupRoute(Builder builder, Rect anchor, PopupPlacement placement = PopupPlacement::below,
                     RouteSettings settings = {})
      : ModalRoute(std::move(settings)), builder(std::move(builder)), anchor(anchor), placement(placement) {}
  Builder builder;
  Rect anchor;
  PopupPlacement placement;
  FrameDuration duration = std::chrono::milliseconds(150);
  bool opaque() const override { return false; }
  FrameDuration transitionDuration() const override { return duration; }
  BarrierDismissible barrierDismissible() const override { return BarrierDismissible::yes; }
  ViewRef buildPage(BuildContext& context, const AnimationRef<double>& animation,
                    const AnimationRef<double>& secondaryAnimation) override;
  ViewRef buildTransitions(BuildContext& context, const AnimationRef<double>& animation,
                           const AnimationRef<double>& secondaryAnimation, ViewRef child) override;
};

// The rectangle of `target`'s box in the coordinates of the box of `ancestor` (the overlay a
// popup is shown in); empty when either has no laid-out box.
Rect anchorRectOf(const Element& target, const Element& ancestor);

// Shows `builder`'s view in a popup next to `target`, over the nearest navigator; the future
// completes with the value the popup is popped with.
// `shift` moves the anchor rectangle first.
base::Future<std::any> showAnchoredPopup(const Element& target, AnchoredPopupRoute::Builder builder,
                                         PopupPlacement placement = PopupPlacement::below, Offset shift = {});

}  // namespace quillon
