/*
 * Turns change notices from a map of variables into one deferred call of onSubscriptionsChanged.
 * The listener only sets pending_ and schedules a microtask, which clears the flag and calls the
 * hook, so changes arriving in between share one call. Both callbacks reach the state through a
 * weak pointer to self_, which dispose resets, so a late one does nothing.
 */
#include "render/runtime/wrappers/tovik_subscriptions_widget.h"

#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {
namespace {

// Both maps iterate in key order, so walking them in step compares like with like; the size check
// keeps ib from running past its end.
bool sameSubscriptions(const TovikSubscriptions& a, const TovikSubscriptions& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || ia->second != ib->second) return false;
  }
  return true;
}

}  // namespace

TovikSubscriptionsWidgetState::TovikSubscriptionsWidgetState()
    : self_(std::make_shared<TovikSubscriptionsWidgetState*>(this)) {
  std::weak_ptr<TovikSubscriptionsWidgetState*> weak = self_;
  listener_ = language::makeTovikListener([weak] {
    if (auto self = weak.lock()) (*self)->onChangeValue();
  });
}

void TovikSubscriptionsWidgetState::initState() { subscribe(subscriptionsWidget().subscriptions); }

void TovikSubscriptionsWidgetState::didUpdateView(const quillon::View& oldView) {
  const auto& old = static_cast<const TovikSubscriptionsWidget&>(oldView).subscriptions;
  const auto& now = subscriptionsWidget().subscriptions;
  if (sameSubscriptions(old, now)) return;
  // Removal goes by the old view's map, since the state keeps no list of its own.
  unsubscribe(old);
  subscribe(now);
}

void TovikSubscriptionsWidgetState::dispose() {
  unsubscribe(subscriptionsWidget().subscriptions);
  self_.reset();
}

void TovikSubscriptionsWidgetState::subscribe(const TovikSubscriptions& subscriptions) {
  for (const auto& [name, variable] : subscriptions) {
    if (variable) variable->addListener(listener_);
  }
}

void TovikSubscriptionsWidgetState::unsubscribe(const TovikSubscriptions& subscriptions) {
  for (const auto& [name, variable] : subscriptions) {
    if (variable) variable->removeListener(listener_);
  }
}

void TovikSubscriptionsWidgetState::onChangeValue() {
  if (pending_) return;
  pending_ = true;
  std::weak_ptr<TovikSubscriptionsWidgetState*> weak = self_;
  tovikScheduleMicrotask([weak] {
    if (auto self = weak.lock()) (*self)->onChangeSubscriptions();
  });
}

void TovikSubscriptionsWidgetState::onChangeSubscriptions() {
  if (!mounted()) return;
  // Cleared before the hook runs, so a change made inside the hook schedules another microtask
  // instead of being dropped.
  pending_ = false;
  onSubscriptionsChanged();
}

}  // namespace tovik::render
