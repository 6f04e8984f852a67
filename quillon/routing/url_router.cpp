/*
 * Keeps a stack of matched locations and drives the branch navigator to show it. go, push and pop
 * change the navigator first, if it is mounted, then stack_, and then notify. Pops that start in
 * the navigator come back through StackObserver, and navigating_ tells the two directions apart.
 * buildShell supplies the page factory, so pageFor makes no page before it has run.
 */
#include "quillon/routing/url_router.h"

#include "base/async/lifetime.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/binding.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/element.h"
#include "quillon/views/global_key.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"

namespace quillon {

// Follows pops the navigator makes by itself (a system back, Escape), so the stack stays its mirror.
class UrlRouter::StackObserver : public NavigatorObserver {
 public:
  explicit StackObserver(UrlRouter& router) : router_(router) {}
  void didPop(Route&, Route*) override { follow(); }
  void didRemove(Route&, Route*) override { follow(); }

 private:
  void follow() {
    // While go or pop is changing the navigator, that method updates stack_ itself, and popping
    // here as well would drop an entry too many. The last entry stays because buildShell reads
    // front().
    if (router_.navigating_ || router_.stack_.size() < 2) return;
    router_.stack_.pop_back();
    router_.notifyListeners();
  }
  UrlRouter& router_;
};

UrlRouter::UrlRouter(std::shared_ptr<UrlRoutingConfigNotifier> config, std::string initialLocation,
                     std::vector<std::shared_ptr<NavigatorObserver>> observers, ErrorBuilder errorBuilder)
    : config_(std::move(config)),
      observers_(std::move(observers)),
      errorBuilder_(std::move(errorBuilder)),
      navigatorKey_(std::make_shared<GlobalKey>("url router branch")) {
  stackObserver_ = std::make_shared<StackObserver>(*this);
  stack_.push_back(match(initialLocation));
  configListener_ = config_->addListener([this] { rematch(); });
}

// Page builders can outlive the router inside their routes. Ending the lifetime makes them return
// a placeholder text instead of using this.
UrlRouter::~UrlRouter() { alive_.end(); }

// Tries the routes in order and the first match wins, so a specific pattern must stand before a
// general one. "/users/7?tab=a#x" gives the path "/users/7" and the query "tab=a", and "users"
// becomes "/users". With no match, fullPath stays empty and error is set.
UrlRouterState UrlRouter::match(const std::string& location, std::any extra) const {
  UrlRouterState state;
  state.location = location;
  state.extra = std::move(extra);
  const std::size_t question = location.find('?');
  std::string path = location.substr(0, question);
  const std::size_t hash = path.find('#');
  if (hash != std::string::npos) path.resize(hash);
  if (path.empty() || path.front() != '/') path = "/" + path;
  state.path = path;
  if (question != std::string::npos) {
    std::string query = location.substr(question + 1);
    query = query.substr(0, query.find('#'));
    state.queryParameters = parseUrlQuery(query);
  }
  for (const UrlRoute& route : config().routes) {
    if (auto parameters = matchUrlPattern(route.path, path)) {
      state.fullPath = route.path;
      state.pathParameters = std::move(*parameters);
      return state;
    }
  }
  state.error = "no route for " + location;
  return state;
}

// Null while no Navigator is mounted under the key. Callers then change only stack_, and the first
// page is later made from its front.
NavigatorState* UrlRouter::navigator() const {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding) return nullptr;
  Element* element = binding->buildOwner().elementForGlobalKey(navigatorKey_);
  auto* stateful = dynamic_cast<StatefulElement*>(element);
  return stateful ? dynamic_cast<NavigatorState*>(&stateful->state()) : nullptr;
}

ViewRef UrlRouter::buildPage(BuildContext& context, const UrlRouterState& state) const {
  if (!state.error) {
    for (const UrlRoute& route : config().routes) {
      // The builder is looked up by pattern at each build, so an open page picks up the builder of
      // a configuration set later.
      if (route.path == state.fullPath && route.builder) return route.builder(context, state);
    }
  }
  UrlRouterState failed = state;
  if (!failed.error) failed.error = "no route for " + state.location;
  if (errorBuilder_) return errorBuilder_(context, failed);
  return makeView<Text>(*failed.error);
}

std::unique_ptr<Route> UrlRouter::pageFor(const UrlRouterState& state) {
  const base::LifetimeToken alive = alive_.token();
  PageBuilder builder = [this, alive, state](BuildContext& context) -> ViewRef {
    if (alive.ended()) return makeView<Text>("");
    return buildPage(context, state);
  };
  RouteSettings settings{state.location, state.extra};
  if (pageFactory_) return pageFactory_(std::move(settings), std::move(builder));
  return nullptr;
}

void UrlRouter::go(const std::string& location, std::any extra) {
  UrlRouterState state = match(location, std::move(extra));
  if (NavigatorState* nav = navigator()) {
    // Routes come off the top until one is left, and that one is replaced, so the navigator is not
    // emptied on the way. The flag keeps StackObserver from counting these removals as pops of its
    // own.
    navigating_ = true;
    while (nav->historyLength() > 1) nav->removeRoute(*nav->currentRoute());
    if (std::unique_ptr<Route> page = pageFor(state)) {
      if (Route* first = nav->firstRoute()) {
        nav->replace(*first, std::move(page));
      } else {
        (void)nav->push(std::move(page));
      }
    }
    navigating_ = false;
  }
  // pageFor has already copied the state into the page's builder, so it can be moved here.
  stack_ = {std::move(state)};
  notifyListeners();
}

void UrlRouter::push(const std::string& location, std::any extra) {
  UrlRouterState state = match(location, std::move(extra));
  if (NavigatorState* nav = navigator()) {
    if (std::unique_ptr<Route> page = pageFor(state)) (void)nav->push(std::move(page));
  }
  stack_.push_back(std::move(state));
  notifyListeners();
}

void UrlRouter::pop() {
  if (!canPop()) return;
  if (NavigatorState* nav = navigator(); nav && nav->canPop()) {
    navigating_ = true;
    nav->pop();
    navigating_ = false;
  }
  stack_.pop_back();
  notifyListeners();
}

void UrlRouter::rematch() {
  // Each entry keeps its location and extra, so the depth of the stack is unchanged while
  // patterns, parameters and errors follow the new configuration.
  for (UrlRouterState& state : stack_) state = match(state.location, state.extra);
  notifyListeners();
}

ViewRef UrlRouter::buildShell(BuildContext& context, const PageFactory& pageFactory) {
  // Kept for go and push, which make pages outside this build.
  pageFactory_ = pageFactory;
  auto navigator = std::make_shared<Navigator>(
      [this](const RouteSettings&) { return pageFor(stack_.front()); }, navigatorKey_);
  navigator->initialRoute = stack_.front().location;
  navigator->observers = observers_;
  navigator->observers.push_back(stackObserver_);
  ViewRef shell = navigator;
  if (config().shellBuilder) return config().shellBuilder(context, state(), shell);
  return shell;
}

}  // namespace quillon
