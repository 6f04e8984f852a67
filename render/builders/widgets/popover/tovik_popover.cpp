/*
 * Shows a panel in the overlay beside an anchor, opened and closed by a notifier or, failing that,
 * a plain flag. build() wraps the anchor in a link target and an overlay portal; sync() compares
 * the wanted state with the portal and shows or hides it; buildOverlay() then places the panel.
 * Placement uses the anchor's measured box when there is one and the layer link otherwise. The
 * state attaches one listener, moves it when the notifier changes and removes it on disposal.
 */
#include "render/builders/widgets/popover/tovik_popover.h"

#include <memory>
#include <tuple>

#include "base/async/lifetime.h"
#include "quillon/interaction/tap_region.h"
#include "quillon/layout/intrinsic_box.h"
#include "quillon/navigation/custom_single_child_layout.h"
#include "quillon/navigation/layer_link.h"
#include "quillon/navigation/overlay.h"
#include "quillon/navigation/overlay_portal.h"
#include "quillon/theme/material.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/popover/tovik_popover_layout.h"

namespace tovik::render {
namespace {

// As wide as the linked anchor once it is known; the child alone before.
class TovikMatchWidth : public quillon::StatelessView {
 public:
  TovikMatchWidth(std::shared_ptr<quillon::LayerLink> link, quillon::ViewRef child)
      : link(std::move(link)), child(std::move(child)) {}
  std::shared_ptr<quillon::LayerLink> link;
  quillon::ViewRef child;
  quillon::ViewRef build(quillon::BuildContext&) const override {
    // Fixes just the width; the height is left to the child.
    if (std::optional<quillon::Size> leader = link->leaderSize())
      return quillon::makeView<quillon::SizedBox>(leader->width, std::nullopt, child);
    return child;
  }
};

// Any word other than "center" and "end" counts as start.
double alignX(const std::string& align) { return align == "center" ? 0.0 : align == "end" ? 1.0 : -1.0; }

// The point on the anchor and the point on the panel that meet on the follower path.
std::pair<quillon::Alignment, quillon::Alignment> anchorPoints(bool above, const std::string& align) {
  const double x = alignX(align);
  // Above with "end": the anchor's point (1, -1), its top corner, meets the panel's (1, 1), its
  // bottom corner.
  return above ? std::pair{quillon::Alignment{x, -1.0}, quillon::Alignment{x, 1.0}}
               : std::pair{quillon::Alignment{x, 1.0}, quillon::Alignment{x, -1.0}};
}

// Keeps the link, portal controller and tap group across rebuilds, so the anchor and the panel
// stay connected. Whether the popover should be open is not stored but worked out by isOpen() each
// time.
class TovikPopoverState : public quillon::StateOf<TovikPopover> {
 public:
  void initState() override {
    listener_ = language::makeTovikListener([this] { onOpenChanged(); });
    if (view().openNotifier) view().openNotifier->addListener(listener_);
    if (isOpen()) {
      // The portal has not been built yet at this point, so showing waits until after the frame.
      // By then the state may be gone, hence the token, which is checked before `this` is used.
      const base::LifetimeToken alive = alive_.token();
      quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
      if (binding) {
        binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
          if (alive.alive()) sync();
        });
      }
    }
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikPopover&>(oldView);
    if (old.openNotifier == view().openNotifier) return;
    if (old.openNotifier) old.openNotifier->removeListener(listener_);
    if (view().openNotifier) view().openNotifier->addListener(listener_);
    // The new notifier may already hold a different value and would not announce it, so the portal
    // is brought in line by hand, after the listener has moved.
    onOpenChanged();
  }

  void dispose() override {
    if (view().openNotifier) view().openNotifier->removeListener(listener_);
    // Makes a post-frame callback that is still waiting do nothing.
    alive_.end();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // With nothing to show, or nowhere to show it, the anchor stands alone without target, portal
    // or tap region.
    if (!view().content || !quillon::Overlay::maybeOf(context)) return view().anchor;
    // The target sits directly around the portal and its anchor, so the link follows the anchor.
    // Content is fetched through view() when the overlay builds, which picks up the current view's
    // content.
    return quillon::makeView<quillon::TapRegion>(
        quillon::makeView<quillon::CompositedTransformTarget>(
            link_,
            quillon::makeView<quillon::OverlayPortal>(
                portal_,
                [this](quillon::BuildContext& inOverlay) { return buildOverlay(inOverlay, view().content); },
                view().anchor)),
        group_);
  }

 private:
  bool isOpen() const {
    if (view().openNotifier) {
      const language::TovikValue value = view().openNotifier->value();
      // The notifier decides only while it holds a bool; with anything else, such as text,
      // `openValue` applies.
      if (value.isBool()) return value.asBool();
    }
    return view().openValue;
  }

  void onOpenChanged() {
    if (mounted()) sync();
  }

  void sync() {
    if (!view().content) return;
    const bool open = isOpen();
    // Repeated notifications with an unchanged state stop here and leave the portal alone.
    if (open == portal_->isShowing()) return;
    if (open)
      portal_->show();
    else
      portal_->hide();
  }

  quillon::ViewRef buildOverlay(quillon::BuildContext& inOverlay, const quillon::ViewRef& content) {
    const TovikPopover& popover = view();
    quillon::ViewRef panel = content;
    if (popover.constraints) panel = quillon::makeView<quillon::ConstrainedBox>(*popover.constraints, panel);
    panel = quillon::makeView<quillon::Material>(panel, quillon::MaterialType::transparency);

    quillon::ViewRef placed;
    // A measured anchor allows a layout that also knows the screen padding; without one, the panel
    // is tied to the link.
    if (std::optional<quillon::Rect> anchor = anchorRect(inOverlay)) {
      const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context());
      const quillon::EdgeInsets padding = media ? media->padding : quillon::EdgeInsets::zero();
      auto layout = std::make_shared<TovikPopoverLayout>(
          *anchor, popover.fillAnchorWidth, popover.above ? TovikPopoverSide::above : TovikPopoverSide::below,
          popover.align, popover.offset, padding);
      // Matching wins over filling: with an anchor 200 wide, the panel is exactly 200. Filling
      // instead takes the panel's intrinsic width and leaves the rest to the layout, which gets
      // the flag.
      quillon::ViewRef child = popover.matchAnchorWidth ? quillon::makeView<quillon::SizedBox>(
                                                              anchor->width(), std::nullopt, panel)
                               : popover.fillAnchorWidth ? quillon::makeView<quillon::IntrinsicWidth>(panel)
                                                         : panel;
      placed = quillon::makeView<quillon::CustomSingleChildLayout>(layout, child);
    } else {
      quillon::ViewRef child =
          popover.matchAnchorWidth ? quillon::makeView<TovikMatchWidth>(link_, panel) : panel;
      // Pushes the panel to the side facing the anchor, so the corner used as follower anchor is
      // where the panel really ends: above with "start" uses (-1, 1) for both.
      child = quillon::makeView<quillon::Align>(
          quillon::Alignment{alignX(popover.align), popover.above ? 1.0 : -1.0}, child);
      auto follower = std::make_shared<quillon::CompositedTransformFollower>(link_, child);
      follower->showWhenUnlinked = false;
      follower->offset = popover.offset;
      std::tie(follower->targetAnchor, follower->followerAnchor) = anchorPoints(popover.above, popover.align);
      placed = follower;
    }
    // Copied so that the tap handler does not reach back into the view.
    std::function<void()> dismiss = popover.onDismiss;
    // The inner region shares its group with the anchor, so a tap on the anchor is not an outside
    // tap. The outer one puts the panel in the text fields' group. Dismissing just calls the
    // callback; the portal hides once the open state changes.
    return quillon::makeView<quillon::TapRegion>(quillon::makeView<quillon::TapRegion>(placed, group_,
                                                                                       [dismiss] {
                                                                                         if (dismiss)
                                                                                           dismiss();
                                                                                       }),
                                                 quillon::textFieldTapGroup());
  }

  // The popover's box in the coordinates of the overlay's box, once both have been laid out.
  // `inOverlay` is where the panel is being built: the overlay may be rebuilding, so its box is
  // reached through its child on the way up from there.
  std::optional<quillon::Rect> anchorRect(quillon::BuildContext& inOverlay) const {
    quillon::OverlayState* overlay = quillon::Overlay::maybeOf(context());
    if (!overlay) return std::nullopt;
    quillon::RenderObject* overlayBox = nullptr;
    // Climbs from the panel to the element directly under the overlay and takes its render object;
    // if none is found, the casts below give null and the follower path is used.
    for (quillon::Element* e = &inOverlay; e && !overlayBox; e = e->parent())
      if (e->parent() == &overlay->context()) overlayBox = e->findRenderObject();
    auto* box = dynamic_cast<quillon::RenderBox*>(context().findRenderObject());
    auto* root = dynamic_cast<quillon::RenderBox*>(overlayBox);
    if (!box || !root || !box->hasSize() || !root->hasSize()) return std::nullopt;
    // An anchor of 100 by 40 shifted by (20, 300) within the overlay gives a box from (20, 300) to
    // (120, 340).
    return box->getTransformTo(root).transformRect(quillon::Rect::fromOffsetSize({}, box->size()));
  }

  // Shared by the target around the anchor, the follower and TovikMatchWidth, which must all use
  // the same link.
  std::shared_ptr<quillon::LayerLink> link_ = std::make_shared<quillon::LayerLink>();
  std::shared_ptr<quillon::OverlayPortalController> portal_ =
      std::make_shared<quillon::OverlayPortalController>();
  std::shared_ptr<quillon::TapRegionGroup> group_ = std::make_shared<quillon::TapRegionGroup>();
  language::TovikListener listener_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikPopover::createState() const {
  return std::make_unique<TovikPopoverState>();
}

}  // namespace tovik::render
