#include "quillon/interaction/tap_region.h"

#include "quillon/views/binding.h"

namespace quillon {

std::shared_ptr<TapRegionGroup> textFieldTapGroup() {
  static const auto group = std::make_shared<TapRegionGroup>();
  return group;
}

RenderTapRegion::RenderTapRegion(std::shared_ptr<TapRegionGroup> group, std::function<void()> onTapOutside)
    : group_(group ? std::move(group) : std::make_shared<TapRegionGroup>()),
      onTapOutside_(std::move(onTapOutside)) {}

RenderTapRegion::~RenderTapRegion() { leave(); }

void RenderTapRegion::setGroup(std::shared_ptr<TapRegionGroup> group) {
  if (group) group_ = std::move(group);
}

void RenderTapRegion::attach(PipelineOwner& owner) {
  RenderProxyBox::attach(owner);
  join();
}

void RenderTapRegion::detach() {
  leave();
  RenderProxyBox::detach();
}

void RenderTapRegion::join() {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding || routeId_) return;
  routeId_ = binding->pointerRouter().addGlobalRoute([this](const PointerEvent& event) {
    // Routes run after the hit targets heard of the event, so the group knows by now.
    if (event.change == PointerChange::down) pointerDown(event.pointer);
  });
}

void RenderTapRegion::leave() {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (binding && routeId_) binding->pointerRouter().removeGlobalRoute(routeId_);
  routeId_ = 0;
}

void RenderTapRegion::handleEvent(const PointerEvent& event, const HitTestEntry&) {
  if (event.change == PointerChange::down) group_->lastHitPointer_ = event.pointer;
}

void RenderTapRegion::pointerDown(int pointer) {
  if (!onTapOutside_ || group_->wasHitBy(pointer)) return;
  // The callback may rebuild the tree and drop this region.
  auto callback = onTapOutside_;
  callback();
}

}  // namespace quillon
