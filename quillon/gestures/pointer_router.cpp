/*
 * Delivers each event first to the routes of its pointer, then to the global routes, both in the
 * order they were added, since ids only grow and the maps are sorted by id. One counter numbers
 * both kinds of route.
 */
#include "quillon/gestures/pointer_router.h"

#include <vector>

namespace quillon {

int PointerRouter::addRoute(int pointer, Route route) {
  const int id = nextId_++;
  routes_[pointer][id] = std::move(route);
  return id;
}

void PointerRouter::removeRoute(int pointer, int routeId) {
  auto it = routes_.find(pointer);
  if (it == routes_.end()) return;
  it->second.erase(routeId);
  if (it->second.empty()) routes_.erase(it);
}

int PointerRouter::addGlobalRoute(Route route) {
  const int id = nextId_++;
  globalRoutes_[id] = std::move(route);
  return id;
}

void PointerRouter::removeGlobalRoute(int routeId) { globalRoutes_.erase(routeId); }

void PointerRouter::route(const PointerEvent& event) {
  // Routes may add or remove routes while they run: call a snapshot, skipping removed ones.
  std::vector<int> ids;
  if (auto it = routes_.find(event.pointer); it != routes_.end())
    for (auto& [id, r] : it->second) ids.push_back(id);
  for (int id : ids) {
    // Looked up afresh for each id, because the previous route may have erased the pointer's whole
    // map.
    auto it = routes_.find(event.pointer);
    if (it == routes_.end()) break;
    auto r = it->second.find(id);
    if (r == it->second.end()) continue;
    // The copy keeps the function alive if the route removes itself while running.
    Route copy = r->second;
    copy(event);
  }
  // Collected only now, so a global route added by a pointer route above still gets this event.
  std::vector<int> globals;
  for (auto& [id, r] : globalRoutes_) globals.push_back(id);
  for (int id : globals) {
    auto r = globalRoutes_.find(id);
    if (r == globalRoutes_.end()) continue;
    Route copy = r->second;
    copy(event);
  }
}

}  // namespace quillon
