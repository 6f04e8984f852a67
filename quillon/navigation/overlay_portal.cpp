/*
 * Shows a second child of a view in an enclosing overlay, under the control of a separate
 * controller. The controller remembers whether it is showing and points to the one portal it
 * drives; the portal creates entry_ to show the child and drops it to hide it.
 */
#include "quillon/navigation/overlay_portal.h"

#include "quillon/theme/captured_themes.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

void OverlayPortalController::show() {
  // The flag is kept even without a portal; one attached later reads it.
  showing_ = true;
  if (portal_) portal_->setShowing(true);
}

void OverlayPortalController::hide() {
  showing_ = false;
  if (portal_) portal_->setShowing(false);
}

std::unique_ptr<State> OverlayPortal::createState() const { return std::make_unique<OverlayPortalState>(); }

void OverlayPortalState::attach(OverlayPortalController& controller) {
  // A controller drives one portal at a time, so the earlier one is detached and hides its child.
  if (controller.portal_ && controller.portal_ != this) controller.portal_->detach(controller);
  controller.portal_ = this;
}

void OverlayPortalState::detach(OverlayPortalController& controller) {
  if (controller.portal_ == this) controller.portal_ = nullptr;
  setShowing(false);
}

void OverlayPortalState::initState() {
  if (!view().controller) return;
  attach(*view().controller);
  // The overlay is above this view, so it exists already.
  if (view().controller->isShowing()) setShowing(true);
}

void OverlayPortalState::didUpdateView(const View& oldView) {
  const auto& old = static_cast<const OverlayPortal&>(oldView);
  if (old.controller != view().controller) {
    if (old.controller) detach(*old.controller);
    if (view().controller) {
      attach(*view().controller);
      setShowing(view().controller->isShowing());
    }
  }
  // The entry's builder reads the current view, so it has to run again after an update.
  if (entry_) entry_->markNeedsBuild();
}

void OverlayPortalState::dispose() {
  if (view().controller && view().controller->portal_ == this) view().controller->portal_ = nullptr;
  // The entry's builder captures this state, so the entry leaves the overlay with it.
  if (entry_) entry_->remove();
  entry_.reset();
}

void OverlayPortalState::setShowing(bool showing) {
  if (showing == bool(entry_)) return;
  if (!showing) {
    entry_->remove();
    entry_.reset();
    return;
  }
  OverlayState* overlay = Overlay::maybeOf(context(), view().overlay);
  // Without an overlay entry_ stays null, so a later call with true tries again.
  if (!overlay) return;
  entry_ = std::make_shared<OverlayEntry>([this, overlay](BuildContext&) -> ViewRef {
    if (!view().overlayChildBuilder) return nullptr;
    const CapturedThemes themes = CapturedThemes::capture(context(), &overlay->context());
    return themes.wrap(std::make_shared<Builder>(view().overlayChildBuilder));
  });
  overlay->insert(entry_);
}

ViewRef OverlayPortalState::build(BuildContext&) { return view().child ? view().child : SizedBox::shrink(); }

}  // namespace quillon
