#pragma once

// A declarative URL router: locations are matched against the routes of its configuration, the
// matched pages live in the navigator of one shell branch, and `go` replaces that stack while
// `push` and `pop` grow and shrink it.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/navigation/navigator_observer.h"
#include "quillon/navigation/route.h"
#include "quillon/routing/url_route.h"

namespace quillon {

class GlobalKey;
class NavigatorState;

class UrlRouter : public ChangeNotifier {
 public:
  using ErrorBuilder = std::function<ViewRef(BuildContext&, const UrlRouterState&)>;
  using PageBuilder = std::function<ViewRef(BuildContext&)>;
  // Makes the page route of the router application's style.
  using PageFactory = std::function<std::unique_ptr<Route>(RouteSettings settings, PageBuilder builder)>;

  UrlRouter(std::shared_ptr<UrlRoutingConfigNotifier> config, std::string initialLocation,
            std::vector<std::shared_ptr<NavigatorObserver>> observers = {}, ErrorBuilder errorBuilder = {});
  ~UrlRouter() override;
  UrlRouter(const UrlRouter&) = delete;
  UrlRouter& operator=(const UrlRouter&) = delete;

  // Replaces the stack with the page of `location`.
  void go(const std::string& location, std::any extra = {});
  // Puts the page of `location` over the current one.
  void push(const std::string& location, std::any extra = {});
  bool canPop() const { return stack_.size() > 1; }
  void pop();

  // The top page's state.
  const UrlRouterState& state() const { return stack_.back(); }
  const std::vector<UrlRouterState>& stack() const { return stack_; }
  const UrlRoutingConfig& config() const { return config_->value(); }
  // What `location` matches now; a location no route matches carries an error.
  UrlRouterState match(const std::string& location, std::any extra = {}) const;

  // The shell's view around the branch navigator (for router applications).
  ViewRef buildShell(BuildContext& context, const PageFactory& pageFactory);
  const std::vector<std::shared_ptr<NavigatorObserver>>& observers() const { return observers_; }

 private:
  class StackObserver;
  NavigatorState* navigator() const;
  std::unique_ptr<Route> pageFor(const UrlRouterState& state);
  ViewRef buildPage(BuildContext& context, const UrlRouterState& state) const;
  void rematch();

  std::shared_ptr<UrlRoutingConfigNotifier> config_;
  ListenerHandle configListener_;
  std::vector<std::shared_ptr<NavigatorObserver>> observers_;
  std::shared_ptr<StackObserver> stackObserver_;
  ErrorBuilder errorBuilder_;
  std::vector<UrlRouterState> stack_;
  std::shared_ptr<GlobalKey> navigatorKey_;
  PageFactory pageFactory_;
  bool navigating_ = false;
  base::Lifetime alive_;
};

}  // namespace quillon
