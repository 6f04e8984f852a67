#include "app/shell/app_navigator_observer.h"

#include <typeinfo>

#include "quillon/navigation/modal_route.h"
#include "quillon/navigation/route.h"
#include "base/loop/event_loop.h"

namespace tovik::app {
namespace {

std::set<const quillon::Route*>& leavingRoutes() {
  static std::set<const quillon::Route*> routes;
  return routes;
}

std::string quoted(const quillon::Route* route) { return "\"" + AppNavigatorObserver::nameOf(route) + "\""; }

}  // namespace

quillon::ValueNotifier<int>& AppNavigatorObserver::appNavigationTick() {
  static quillon::ValueNotifier<int> tick(0);
  return tick;
}

const std::set<const quillon::Route*>& AppNavigatorObserver::leaving() { return leavingRoutes(); }

std::string AppNavigatorObserver::nameOf(const quillon::Route* route) {
  if (!route) return "null";
  if (!route->settings().name.empty()) return route->settings().name;
  return unqualifiedClassName(typeid(*route));
}

void AppNavigatorObserver::tick() { appNavigationTick().setValue(appNavigationTick().value() + 1); }

void AppNavigatorObserver::didPush(quillon::Route& route, quillon::Route*) {
  log().info("PUSH " + quoted(&route));
  tick();
}

void AppNavigatorObserver::didPop(quillon::Route& route, quillon::Route*) {
  log().info("POP " + quoted(&route));
  watchLeaving(route);
  tick();
}

void AppNavigatorObserver::didReplace(quillon::Route* newRoute, quillon::Route* oldRoute) {
  log().info("REPLACED " + quoted(oldRoute) + " with " + quoted(newRoute));
  tick();
}

void AppNavigatorObserver::didRemove(quillon::Route& route, quillon::Route*) {
  log().info("REMOVED " + quoted(&route));
  tick();
}

void AppNavigatorObserver::watchLeaving(quillon::Route& route) {
  auto* modal = dynamic_cast<quillon::ModalRoute*>(&route);
  if (!modal || !modal->animation() || modal->animation()->status() == quillon::AnimationStatus::dismissed) return;
  const quillon::Route* key = &route;
  if (!leavingRoutes().insert(key).second) return;
  // A route disposed before its exit animation ends (its navigator went) leaves the set first:
  // readers of the set dereference its routes.
  route.whenDisposed([key] {
    if (leavingRoutes().erase(key) == 0) return;
    if (auto* loop = base::EventLoop::currentOrNull()) loop->post([] { tick(); });
  });
  // The handle lives in the route's own listener list; it ends with the animation.
  auto handle = std::make_shared<quillon::ListenerHandle>();
  std::weak_ptr<quillon::Animation<double>> animation = modal->animation();
  *handle = modal->animation()->addListener([key, handle, animation] {
    auto live = animation.lock();
    if (live && live->status() != quillon::AnimationStatus::dismissed) return;
    if (leavingRoutes().erase(key) == 0) return;
    tick();
    // Reset from the loop: the handle must not be destroyed inside its own notification.
    if (auto* loop = base::EventLoop::currentOrNull()) loop->post([handle] { handle->reset(); });
  });
}

}  // namespace tovik::app
