/*
 * Keeps the life cycle that routes share: overlay entries, a one-time result and dispose
 * callbacks. didPop, dispose and the destructor all end in complete(), where the first result
 * wins, so whoever waits on the route gets an answer on each of these paths.
 */
#include "quillon/navigation/route.h"

#include "quillon/navigation/navigator.h"

namespace quillon {

Route::Route(RouteSettings settings) : settings_(std::move(settings)) {}

Route::~Route() {
  runDisposeCallbacks();
  // A route destroyed without a result still answers whoever waits on it.
  if (!completed_) complete({});
}

bool Route::isCurrent() const { return navigator_ && navigator_->currentRoute() == this; }

bool Route::isFirst() const { return navigator_ && navigator_->firstRoute() == this; }

bool Route::isActive() const { return navigator_ && navigator_->isInHistory(*this); }

void Route::install() { overlayEntries_ = createOverlayEntries(); }

bool Route::didPop(const std::any& result) {
  complete(result);
  return true;
}

RoutePopDisposition Route::willPop() const { return isFirst() ? RoutePopDisposition::bubble : RoutePopDisposition::pop; }

void Route::complete(const std::any& result) {
  if (completed_) return;
  // Set before the promise and the callback run, so a call back into complete() from either does
  // nothing.
  completed_ = true;
  if (!popped_.isCompleted()) popped_.setValue(result);
  if (onPopped) onPopped(result);
}

void Route::whenDisposed(std::function<void()> callback) { disposeCallbacks_.push_back(std::move(callback)); }

void Route::runDisposeCallbacks() {
  // The list is moved out first: a callback that registers another does not disturb the loop, and
  // callbacks run by dispose() are not run again by the destructor.
  std::vector<std::function<void()>> callbacks = std::move(disposeCallbacks_);
  disposeCallbacks_.clear();
  for (const auto& callback : callbacks) callback();
}

void Route::dispose() {
  runDisposeCallbacks();
  for (const auto& e : overlayEntries_) e->remove();
  overlayEntries_.clear();
  if (!completed_) complete({});
  navigator_ = nullptr;
}

}  // namespace quillon
