/*
 * Owns the routes of a navigator and moves them through three lists: history_ holds the live ones,
 * bottom first; exiting_ those that have left it but may still be visible; retired_ those already
 * disposed and awaiting destruction. A pushed route is installed, has its entries put in the
 * overlay and joins the history before it, its neighbours and the observers are told. pop and
 * pushReplacement send the leaving route through exiting_ and finalizeRoute, while replace and
 * removeRoute dispose and retire it directly.
 */
#include "quillon/navigation/navigator.h"

#include <algorithm>
#include <stdexcept>

#include "quillon/navigation/modal_route.h"
#include "quillon/navigation/overlay.h"
#include "quillon/views/binding.h"
#include "quillon/widgets/focus/actions.h"
#include "quillon/widgets/focus/intents.h"
#include "quillon/widgets/focus/shortcuts.h"

namespace quillon {

// The walk starts at the context element itself. With nearest it stops at the first state found;
// with root it goes on to the top, so the last one found, the outermost, wins.
NavigatorState* Navigator::maybeOf(const Element& context, Which which) {
  NavigatorState* found = nullptr;
  for (const Element* e = &context; e; e = e->parent()) {
    if (auto* s = dynamic_cast<NavigatorState*>(e->stateOrNull())) {
      found = s;
      if (which == Which::nearest) break;
    }
  }
  return found;
}

NavigatorState& Navigator::of(const Element& context, Which which) {
  NavigatorState* s = maybeOf(context, which);
  if (!s) throw std::logic_error("No Navigator found around this view");
  return *s;
}

base::Future<std::any> Navigator::push(const Element& context, std::unique_ptr<Route> route) {
  return of(context).push(std::move(route));
}

void Navigator::pop(const Element& context, const std::any& result) { of(context).pop(result); }

bool Navigator::canPop(const Element& context) {
  NavigatorState* s = maybeOf(context);
  return s && s->canPop();
}

std::unique_ptr<State> Navigator::createState() const { return std::make_unique<NavigatorState>(); }

// May return null: the fallback is asked when the first factory is unset or gives null, and it may
// be unset too. initState then starts with an empty history, while pushNamed throws.
std::unique_ptr<Route> NavigatorState::generate(const RouteSettings& settings) const {
  std::unique_ptr<Route> route;
  if (view().onGenerateRoute) route = view().onGenerateRoute(settings);
  if (!route && view().onUnknownRoute) route = view().onUnknownRoute(settings);
  return route;
}

void NavigatorState::attachObservers() {
  for (const auto& o : view().observers) o->navigator_ = this;
}

void NavigatorState::initState() {
  attachObservers();
  std::unique_ptr<Route> initial = generate({view().initialRoute, {}});
  if (!initial) return;
  // The overlay is not built yet, so the route's entries are not inserted here; build collects
  // them from history_.
  initial->navigator_ = this;
  initial->install();
  history_.push_back(std::move(initial));
  history_.back()->didAdd();
  notify([&](NavigatorObserver& o) { o.didPush(*history_.back(), nullptr); });
}

void NavigatorState::didUpdateView(const View& oldView) {
  // Old observers are released before the new list is attached, so one that is in both lists ends
  // up attached. One that another navigator has claimed meanwhile is left alone.
  for (const auto& o : static_cast<const Navigator&>(oldView).observers)
    if (o->navigator_ == this) o->navigator_ = nullptr;
  attachObservers();
}

void NavigatorState::dispose() {
  // Ended first, so that callbacks still pending from pushReplacement and retire do not touch this
  // state.
  alive_.end();
  for (const auto& o : view().observers)
    if (o->navigator_ == this) o->navigator_ = nullptr;
  auto disposeAll = [](std::vector<std::unique_ptr<Route>>& routes) {
    for (auto& r : routes) r->dispose();
    routes.clear();
  };
  disposeAll(exiting_);
  disposeAll(history_);
  retired_.clear();
}

bool NavigatorState::topRouteIsDismissible() const {
  auto* modal = dynamic_cast<ModalRoute*>(currentRoute());
  return modal && canPop() && modal->barrierDismissible() == BarrierDismissible::yes;
}

ViewRef NavigatorState::build(BuildContext&) {
  // The overlay starts with the routes that exist before it is built; later routes are inserted.
  ViewRef overlayView;
  // OverlayState reads its initial entries just once, in initState, so a rebuild can pass an empty
  // list; the shared key keeps the existing state and its entries.
  if (overlay()) {
    overlayView = std::make_shared<Overlay>(std::vector<OverlayEntryRef>{}, overlayKey_);
  } else {
    std::vector<OverlayEntryRef> entries;
    for (const auto& r : history_)
      entries.insert(entries.end(), r->overlayEntries().begin(), r->overlayEntries().end());
    overlayView = std::make_shared<Overlay>(std::move(entries), overlayKey_);
  }
  // Escape closes the top route when a tap on its barrier would (a dialog, a sheet, a popup),
  // never a page; otherwise the key goes on up.
  Action dismiss = callbackAction([this](const Intent&) { maybePop(); });
  dismiss.isEnabled = [this](const Intent&) { return topRouteIsDismissible(); };
  ShortcutMap shortcuts;
  shortcuts.bind(SingleActivator{keys::escape}, [] { return Intent(DismissIntent{}); });
  return makeView<Shortcuts>(
      std::move(shortcuts),
      makeView<Actions>(std::map<std::type_index, Action>{{typeid(DismissIntent), std::move(dismiss)}},
                        std::move(overlayView)));
}

OverlayState* NavigatorState::overlay() const {
  if (!mounted() || !context().owner()) return nullptr;
  Element* e = context().owner()->elementForGlobalKey(overlayKey_);
  return e ? dynamic_cast<OverlayState*>(e->stateOrNull()) : nullptr;
}

bool NavigatorState::isInHistory(const Route& route) const {
  return std::any_of(history_.begin(), history_.end(), [&](const auto& r) { return r.get() == &route; });
}

Route* NavigatorState::below(const Route& route) const {
  for (size_t i = 1; i < history_.size(); ++i)
    if (history_[i].get() == &route) return history_[i - 1].get();
  return nullptr;
}

void NavigatorState::insertEntries(Route& route, const Route* above) {
  OverlayState* o = overlay();
  // Before the first build there is no overlay; build then takes the entries from history_.
  if (!o) return;
  // Above the entries of the route below, so that popups other code put on top stay on top.
  const OverlayEntry* anchor = nullptr;
  if (above && !above->overlayEntries().empty()) anchor = above->overlayEntries().back().get();
  o->insertAll(route.overlayEntries(), nullptr, anchor);
}

base::Future<std::any> NavigatorState::push(std::unique_ptr<Route> route) {
  if (!route) throw std::invalid_argument("Navigator.push needs a route");
  Route* previous = currentRoute();
  Route& r = *route;
  r.navigator_ = this;
  r.install();
  base::Future<std::any> result = r.popped();
  insertEntries(r, previous);
  history_.push_back(std::move(route));
  r.didPush();
  r.didChangePrevious(previous);
  if (previous) previous->didChangeNext(&r);
  notify([&](NavigatorObserver& o) { o.didPush(r, previous); });
  return result;
}

base::Future<std::any> NavigatorState::pushNamed(const std::string& name, std::any arguments) {
  std::unique_ptr<Route> route = generate({name, std::move(arguments)});
  if (!route) throw std::invalid_argument("No route for the name " + name);
  return push(std::move(route));
}

std::unique_ptr<Route> NavigatorState::take(const Route& route) {
  auto it = std::find_if(history_.begin(), history_.end(), [&](const auto& r) { return r.get() == &route; });
  if (it == history_.end()) return nullptr;
  std::unique_ptr<Route> owned = std::move(*it);
  history_.erase(it);
  return owned;
}

// Takes the top route without asking willPop or canPop, so the last one can go too. With [A, B], B
// moves to exiting_ and A becomes current; if B's didPop returns true it is finalized at once,
// otherwise it waits in exiting_ until finalizeRoute is called.
void NavigatorState::pop(const std::any& result) {
  if (history_.empty()) return;
  std::unique_ptr<Route> route = std::move(history_.back());
  history_.pop_back();
  Route& r = *route;
  Route* previous = currentRoute();
  // Listed before didPop runs, as finalizeRoute looks for routes only in exiting_.
  exiting_.push_back(std::move(route));
  const bool done = r.didPop(result);
  if (previous) {
    previous->didPopNext(r);
    previous->didChangeNext(nullptr);
  }
  notify([&](NavigatorObserver& o) { o.didPop(r, previous); });
  if (done) finalizeRoute(r);
}

bool NavigatorState::maybePop(const std::any& result) {
  Route* top = currentRoute();
  if (!top) return false;
  switch (top->willPop()) {
    case RoutePopDisposition::doNotPop:
      top->didRefusePop();
      return true;
    case RoutePopDisposition::bubble:
      return false;
    case RoutePopDisposition::pop:
      pop(result);
      return true;
  }
  return false;
}

// Pops without a result and without asking willPop. With [A, B, C] and a predicate that accepts A,
// C and B go; if it accepts none, the history ends up empty.
void NavigatorState::popUntil(const std::function<bool(const Route&)>& predicate) {
  while (currentRoute() && !predicate(*currentRoute())) pop();
}

base::Future<std::any> NavigatorState::pushReplacement(std::unique_ptr<Route> route, const std::any& result) {
  if (!route) throw std::invalid_argument("Navigator.pushReplacement needs a route");
  Route* old = currentRoute();
  Route& r = *route;
  r.navigator_ = this;
  r.install();
  base::Future<std::any> future = r.popped();
  insertEntries(r, old);
  history_.push_back(std::move(route));
  r.didPush();
  // Looked up while the old route is still in the history. With [A, B] and C pushed, the list is
  // [A, B, C] here, A is found below B, and taking B out leaves [A, C].
  Route* beforeOld = old ? below(*old) : nullptr;
  if (old) {
    // The old route leaves the history now, with its result; it stays visible under the
    // entrance of the new one.
    std::unique_ptr<Route> owned = take(*old);
    old->complete(result);
    exiting_.push_back(std::move(owned));
    const base::LifetimeToken alive = alive_.token();
    // finalizeRoute searches exiting_, so the old route is moved there first. The token keeps the
    // callback from using a navigator disposed meanwhile.
    r.whenPushCompleted([this, alive, old] {
      if (alive.alive()) finalizeRoute(*old);
    });
  }
  r.didChangePrevious(beforeOld);
  if (beforeOld) beforeOld->didChangeNext(&r);
  notify([&](NavigatorObserver& o) { o.didReplace(&r, old); });
  return future;
}

void NavigatorState::replace(Route& oldRoute, std::unique_ptr<Route> newRoute) {
  auto it = std::find_if(history_.begin(), history_.end(), [&](const auto& r) { return r.get() == &oldRoute; });
  if (it == history_.end() || !newRoute) throw std::invalid_argument("Navigator.replace needs a route in the history");
  Route& r = *newRoute;
  r.navigator_ = this;
  r.install();
  // The old route is disposed only at the end, so its entries can still serve as the anchor here.
  insertEntries(r, &oldRoute);
  std::unique_ptr<Route> old = std::move(*it);
  *it = std::move(newRoute);
  r.didReplace(old.get());
  // With [A, B, C] and B replaced by X, the neighbours are A and C; either is null at an end of
  // the history.
  Route* previous = below(r);
  const size_t index = size_t(it - history_.begin());
  Route* next = index + 1 < history_.size() ? history_[index + 1].get() : nullptr;
  r.didChangePrevious(previous);
  r.didChangeNext(next);
  if (previous) previous->didChangeNext(&r);
  if (next) next->didChangePrevious(&r);
  notify([&](NavigatorObserver& o) { o.didReplace(&r, old.get()); });
  old->dispose();
  retire(std::move(old));
}

void NavigatorState::removeRoute(Route& route) {
  // The route's place is read before take, which removes it from the history.
  Route* previous = below(route);
  const bool wasCurrent = currentRoute() == &route;
  std::unique_ptr<Route> owned = take(route);
  if (!owned) return;
  if (wasCurrent && previous) previous->didChangeNext(nullptr);
  notify([&](NavigatorObserver& o) { o.didRemove(route, previous); });
  owned->dispose();
  retire(std::move(owned));
}

// A route that is not in exiting_ is ignored, so a second call for the same route does nothing.
void NavigatorState::finalizeRoute(Route& route) {
  auto it = std::find_if(exiting_.begin(), exiting_.end(), [&](const auto& r) { return r.get() == &route; });
  if (it == exiting_.end()) return;
  std::unique_ptr<Route> owned = std::move(*it);
  exiting_.erase(it);
  owned->dispose();
  retire(std::move(owned));
}

void NavigatorState::retire(std::unique_ptr<Route> route) {
  retired_.push_back(std::move(route));
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  // With no binding there is no frame to wait for, so the route is destroyed at once.
  if (!binding) {
    retired_.clear();
    return;
  }
  const base::LifetimeToken alive = alive_.token();
  binding->scheduler().addPostFrameCallback([this, alive](FrameDuration) {
    if (alive.alive()) retired_.clear();
  });
  // Post-frame callbacks need a frame to run after; without asking for one, the routes could
  // linger while nothing else is drawn.
  binding->scheduler().scheduleFrame();
}

}  // namespace quillon
