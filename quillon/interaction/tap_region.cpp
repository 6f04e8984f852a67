#include "quillon/interaction/tap_region.h"

#include <algorithm>

#include "quillon/views/binding.h"

namespace quillon {

bool TapRegionGroup::contains(Offset globalPosition) const {
  return std::any_of(members_.begin(), members_.end(),
                     [&](const RenderTapRegion* member) { return member->containsGlobal(globalPosition); });
}

std::shared_ptr<TapRegionGroup> textFieldTapGroup() {
  static const auto group = std::make_shared<TapRegionGroup>();
  return group;
}

RenderTapRegion::RenderTapRegion(std::shared_ptr<TapRegionGroup> group, std::function<void()> onTapOutside)
    : group_(group ? std::move(group) : std::make_shared<TapRegionGroup>()), onTapOutside_(std::move(onTapOutside)) {}

RenderTapRegion::~RenderTapRegion() { leave(); }

void RenderTapRegion::setGroup(std::shared_ptr<TapRegionGroup> group) {
  if (group && group == group_) return;
  const bool joined = attached();
  if (joined) leave();
  group_ = group ? std::move(group) : std::make_shared<TapRegionGroup>();
  if (joined) join();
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
  group_->members_.push_back(this);
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding || routeId_) return;
  routeId_ = binding->pointerRouter().addGlobalRoute([this](const PointerEvent& event) {
    if (event.change == PointerChange::down) pointerDown(event.position);
  });
}

void RenderTapRegion::leave() {
  if (group_) std::erase(group_->members_, this);
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (binding && routeId_) binding->pointerRouter().removeGlobalRoute(routeId_);
  routeId_ = 0;
}

bool RenderTapRegion::containsGlobal(Offset globalPosition) const {
  if (!attached() || !hasSize()) return false;
  return Rect::fromOffsetSize({}, size()).contains(globalToLocal(globalPosition));
}

void RenderTapRegion::pointerDown(Offset globalPosition) {
  if (!onTapOutside_ || group_->contains(globalPosition)) return;
  // The callback may rebuild the tree and drop this region.
  auto callback = onTapOutside_;
  callback();
}

}  // namespace quillon
