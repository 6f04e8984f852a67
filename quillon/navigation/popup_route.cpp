/*
 * Shows a popup beside a target element. showAnchoredPopup measures the target in the overlay's
 * coordinates, captures its themes and pushes a route; that route builds its content inside a
 * layout delegate, which limits the size and picks the side, and wraps it in a fade. The anchor is
 * measured once, before the push, so the popup does not follow a target that moves later.
 */
#include "quillon/navigation/popup_route.h"

#include <algorithm>

#include "quillon/navigation/navigator.h"
#include "quillon/navigation/overlay.h"
#include "quillon/theme/captured_themes.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

BoxConstraints AnchoredPopupLayout::getConstraintsForChild(const BoxConstraints& constraints) const {
  const Size s = constraints.biggest();
  // Takes the margin off both sides and stops at zero, so a box smaller than two margins does not
  // give negative limits.
  return BoxConstraints::loose({std::max(0.0, s.width - 2 * margin_), std::max(0.0, s.height - 2 * margin_)});
}

Offset AnchoredPopupLayout::getPositionForChild(Size size, Size child) const {
  const double roomBelow = size.height - margin_ - anchor_.bottom;
  const double roomAbove = anchor_.top - margin_;
  if (placement_ == PopupPlacement::over) {
    const double top = std::clamp(anchor_.top, margin_, std::max(margin_, size.height - margin_ - child.height));
    return {std::clamp(anchor_.left, margin_, std::max(margin_, size.width - margin_ - child.width)), top};
  }
  bool below = placement_ == PopupPlacement::below;
  // Switches sides only when the child does not fit and the other side has more room. With height
  // 600, margin 8 and an anchor from 500 to 540 there is 52 below and 492 above, so a child 200
  // high goes above, at y = 300.
  if (below && child.height > roomBelow && roomAbove > roomBelow) below = false;
  else if (!below && child.height > roomAbove && roomBelow > roomAbove) below = true;
  double y = below ? anchor_.bottom : anchor_.top - child.height;
  double x = anchor_.left;
  // The inner max keeps the upper bound from dropping under margin_, as std::clamp requires; a
  // child too large for the box then sits at the margin.
  y = std::clamp(y, margin_, std::max(margin_, size.height - margin_ - child.height));
  x = std::clamp(x, margin_, std::max(margin_, size.width - margin_ - child.width));
  return {x, y};
}

bool AnchoredPopupLayout::shouldRelayout(const SingleChildLayoutDelegate& old) const {
  const auto& o = static_cast<const AnchoredPopupLayout&>(old);
  return o.anchor_ != anchor_ || o.placement_ != placement_ || o.margin_ != margin_;
}

ViewRef AnchoredPopupRoute::buildPage(BuildContext&, const AnimationRef<double>&, const AnimationRef<double>&) {
  return std::make_shared<CustomSingleChildLayout>(std::make_shared<AnchoredPopupLayout>(anchor, placement),
                                                   std::make_shared<quillon::Builder>(builder));
}

ViewRef AnchoredPopupRoute::buildTransitions(BuildContext&, const AnimationRef<double>& animation,
                                             const AnimationRef<double>&, ViewRef child) {
  return std::make_shared<FadeTransition>(animation, std::move(child));
}

Rect anchorRectOf(const Element& target, const Element& ancestor) {
  auto* box = dynamic_cast<RenderBox*>(target.findRenderObject());
  auto* root = dynamic_cast<RenderBox*>(ancestor.findRenderObject());
  if (!box || !root || !box->hasSize()) return {};
  return box->getTransformTo(root).transformRect(Rect::fromOffsetSize({}, box->size()));
}

base::Future<std::any> showAnchoredPopup(const Element& target, AnchoredPopupRoute::Builder builder,
                                         PopupPlacement placement, Offset shift) {
  NavigatorState& navigator = Navigator::of(target);
  OverlayState* overlay = navigator.overlay();
  const Rect anchor = (overlay ? anchorRectOf(target, overlay->context()) : Rect{}).shift(shift);
  // The popup builds under the navigator's overlay, not under the target, so themes set between
  // the two would be lost without this capture.
  CapturedThemes themes = CapturedThemes::capture(target, &navigator.context());
  auto wrapped = [themes, builder = std::move(builder)](BuildContext&) {
    // The inner Builder gives `builder` a context below the restored themes.
    return themes.wrap(std::make_shared<quillon::Builder>(builder));
  };
  return navigator.push(std::make_unique<AnchoredPopupRoute>(wrapped, anchor, placement));
}

}  // namespace quillon
