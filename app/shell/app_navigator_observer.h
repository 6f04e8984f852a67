#pragma once

#include <memory>
#include <set>
#include <string>

#include "app/logging/logger_mixin.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/navigation/navigator_observer.h"

namespace tovik::app {

// Logs every navigation of an app shell and counts them in a process-wide tick; popped pages
// are "leaving" until their exit animation has run back.
class AppNavigatorObserver : public quillon::NavigatorObserver, public LoggerMixin<AppNavigatorObserver> {
 public:
  void didPush(quillon::Route& route, quillon::Route* previous) override;
  void didPop(quillon::Route& route, quillon::Route* previous) override;
  void didReplace(quillon::Route* newRoute, quillon::Route* oldRoute) override;
  void didRemove(quillon::Route& route, quillon::Route* previous) override;

  // Grows by one for every navigation and every page that finished leaving.
  static quillon::ValueNotifier<int>& appNavigationTick();
  static const std::set<const quillon::Route*>& leaving();
  // The route's settings name, else its type's name, else "null".
  static std::string nameOf(const quillon::Route* route);

 private:
  static void tick();
  void watchLeaving(quillon::Route& route);
};

}  // namespace tovik::app
