#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "quillon/navigation/overlay_entry.h"

namespace quillon {

class NavigatorState;

struct RouteSettings {
  std::string name;
  std::any arguments;
};

// What a route asks for when the navigator is told to pop it by the system (back, escape, a
// barrier tap): to be popped, to stay, or to let the pop go to an outer navigator.
enum class RoutePopDisposition { pop, doNotPop, bubble };

// A screen or a popup managed by a navigator: it shows itself through overlay entries and ends
// with a result.
class Route {
 public:
  explicit Route(RouteSettings settings = {});
  virtual ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  const RouteSettings& settings() const { return settings_; }
  NavigatorState* navigator() const { return navigator_; }
  const std::vector<OverlayEntryRef>& overlayEntries() const { return overlayEntries_; }
  // The top route of its navigator.
  bool isCurrent() const;
  bool isFirst() const;
  // In its navigator's history (not popped or removed).
  bool isActive() const;

  // Completes with the result the route popped with; with an empty value when it was removed
  // or replaced without one.
  base::Future<std::any> popped() const { return popped_.future(); }
  // Called once with the same result, for code without a loop to wait on.
  std::function<void(const std::any& result)> onPopped;
  // The result of a route popped or removed, once it has one.
  bool hasCompleted() const { return completed_; }

  // Called by the navigator, in this order of a route's life.
  virtual void install();
  // Shown by a push: the entrance may animate.
  virtual void didPush() {}
  // Shown as one of the initial routes, or in place of another: no entrance animation.
  virtual void didAdd() {}
  virtual void didReplace(Route* oldRoute) { (void)oldRoute; }
  // Asked to pop: completes the result. Returns true when the route is done at once, false when
  // it will tell the navigator itself (after an exit animation).
  virtual bool didPop(const std::any& result);
  virtual void didPopNext(Route& nextRoute) { (void)nextRoute; }
  virtual void didChangeNext(Route* nextRoute) { (void)nextRoute; }
  virtual void didChangePrevious(Route* previousRoute) { (void)previousRoute; }
  virtual RoutePopDisposition willPop() const;
  // Called when willPop refused a pop the navigator was asked for.
  virtual void didRefusePop() {}
  // Runs `done` when the route's entrance has finished (at once when it has none).
  virtual void whenPushCompleted(std::function<void()> done) { done(); }
  virtual void dispose();
  // Runs `callback` once when the route is disposed (or destroyed undisposed), before it goes,
  // so whoever keeps its address can let go of it in time.
  void whenDisposed(std::function<void()> callback);

 protected:
  virtual std::vector<OverlayEntryRef> createOverlayEntries() = 0;
  void complete(const std::any& result);

 private:
  friend class NavigatorState;
  RouteSettings settings_;
  NavigatorState* navigator_ = nullptr;
  std::vector<OverlayEntryRef> overlayEntries_;
  void runDisposeCallbacks();

  base::Promise<std::any> popped_;
  bool completed_ = false;
  std::vector<std::function<void()>> disposeCallbacks_;
};

}  // namespace quillon
