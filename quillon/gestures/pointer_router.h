#pragma once

#include <functional>
#include <map>

#include "quillon/gestures/pointer_event.h"

namespace quillon {

// Routes the events of a pointer to those who asked for them (recognizers tracking it), and
// every event to the global routes.
class PointerRouter {
 public:
  using Route = std::function<void(const PointerEvent&)>;
  int addRoute(int pointer, Route route);
  void removeRoute(int pointer, int routeId);
  int addGlobalRoute(Route route);
  void removeGlobalRoute(int routeId);
  void route(const PointerEvent& event);

 private:
  std::map<int, std::map<int, Route>> routes_;
  std::map<int, Route> globalRoutes_;
  int nextId_ = 1;
};

}  // namespace quillon
