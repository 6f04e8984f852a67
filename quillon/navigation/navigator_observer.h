#pragma once

namespace quillon {

class NavigatorState;
class Route;

// Told of every change of a navigator's history. `previous` is the route below the one concerned.
class NavigatorObserver {
 public:
  virtual ~NavigatorObserver() = default;
  virtual void didPush(Route& route, Route* previous) { (void)route, (void)previous; }
  virtual void didPop(Route& route, Route* previous) { (void)route, (void)previous; }
  virtual void didRemove(Route& route, Route* previous) { (void)route, (void)previous; }
  virtual void didReplace(Route* newRoute, Route* oldRoute) { (void)newRoute, (void)oldRoute; }
  // The navigator this observer is attached to, while it is.
  NavigatorState* navigator() const { return navigator_; }

 private:
  friend class NavigatorState;
  NavigatorState* navigator_ = nullptr;
};

}  // namespace quillon
