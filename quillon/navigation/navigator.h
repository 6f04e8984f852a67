#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "quillon/navigation/navigator_observer.h"
#include "quillon/navigation/route.h"
#include "quillon/views/global_key.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

class OverlayState;

// Keeps a history of routes and shows them in an overlay of its own, the top route above.
class Navigator : public StatefulView {
 public:
  using RouteFactory = std::function<std::unique_ptr<Route>(const RouteSettings&)>;
  explicit Navigator(RouteFactory onGenerateRoute, KeyRef key = nullptr)
      : StatefulView(std::move(key)), onGenerateRoute(std::move(onGenerateRoute)) {}
  RouteFactory onGenerateRoute;
  // Used when onGenerateRoute gives nothing for a name.
  RouteFactory onUnknownRoute;
  std::string initialRoute = "/";
  std::vector<std::shared_ptr<NavigatorObserver>> observers;

  enum class Which { nearest, root };
  static NavigatorState* maybeOf(const Element& context, Which which = Which::nearest);
  // An error when there is no navigator around `context`.
  static NavigatorState& of(const Element& context, Which which = Which::nearest);
  static base::Future<std::any> push(const Element& context, std::unique_ptr<Route> route);
  static void pop(const Element& context, const std::any& result = {});
  static bool canPop(const Element& context);
  std::unique_ptr<State> createState() const override;
};

class NavigatorState : public StateOf<Navigator> {
 public:
  // Shows `route` above the others; the future completes with the route's result.
  base::Future<std::any> push(std::unique_ptr<Route> route);
  // Pushes the route that onGenerateRoute makes for `name`; an error when there is none.
  base::Future<std::any> pushNamed(const std::string& name, std::any arguments = {});
  // Pops the top route with `result`.
  void pop(const std::any& result = {});
  // Asks the top route first (see RoutePopDisposition); true when the pop was handled here.
  bool maybePop(const std::any& result = {});
  bool canPop() const { return history_.size() > 1; }
  void popUntil(const std::function<bool(const Route&)>& predicate);
  // Pushes `route` and, once its entrance is over, removes the route it covers, which completes
  // with `result`.
  base::Future<std::any> pushReplacement(std::unique_ptr<Route> route, const std::any& result = {});
  // Puts `newRoute` where `oldRoute` is, without animation.
  void replace(Route& oldRoute, std::unique_ptr<Route> newRoute);
  // Takes `route` out of the history at once, without animation.
  void removeRoute(Route& route);
  // Called by a route whose exit is over.
  void finalizeRoute(Route& route);

  Route* currentRoute() const { return history_.empty() ? nullptr : history_.back().get(); }
  Route* firstRoute() const { return history_.empty() ? nullptr : history_.front().get(); }
  bool isInHistory(const Route& route) const;
  int historyLength() const { return int(history_.size()); }
  OverlayState* overlay() const;

  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  std::unique_ptr<Route> generate(const RouteSettings& settings) const;
  bool topRouteIsDismissible() const;
  void insertEntries(Route& route, const Route* above);
  Route* below(const Route& route) const;
  void retire(std::unique_ptr<Route> route);
  void attachObservers();
  std::unique_ptr<Route> take(const Route& route);
  template <typename F>
  void notify(F f) {
    for (const auto& o : view().observers) f(*o);
  }

  std::vector<std::unique_ptr<Route>> history_;
  // Popped routes still showing their exit.
  std::vector<std::unique_ptr<Route>> exiting_;
  // Routes done with, destroyed after the frame (their own callbacks may still be running).
  std::vector<std::unique_ptr<Route>> retired_;
  std::shared_ptr<GlobalKey> overlayKey_ = std::make_shared<GlobalKey>("navigator overlay");
  base::Lifetime alive_;
};

}  // namespace quillon
