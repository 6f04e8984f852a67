/*
 * Decides whether something lies over, or is moving across, the routes that hold a given element,
 * and publishes the answer as a boolean. syncTo collects those routes and listens to their
 * animations; navigation ticks, animation changes and a post-frame recheck lead to recompute,
 * which condenses each route into a record and combines the records. After dispose, further calls
 * to these methods do nothing.
 */
#include "editor/preview/panel/preview_route_cover.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/shell/app_navigator_observer.h"
#include "quillon/navigation/modal_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace {

bool routeCoverRuns(const quillon::AnimationRef<double>& animation) {
  if (!animation) return false;
  const quillon::AnimationStatus status = animation->status();
  return status == quillon::AnimationStatus::forward || status == quillon::AnimationStatus::reverse;
}

}  // namespace

// Lists the routes innermost first: each step continues from the context of the navigator holding
// the route just found, so nested navigators are followed outwards. Without an enclosing route the
// list is empty.
std::vector<quillon::ModalRoute*> enclosingModalRoutes(const quillon::Element& context) {
  std::vector<quillon::ModalRoute*> routes;
  const quillon::Element* at = &context;
  while (at) {
    quillon::ModalRoute* route = quillon::ModalRoute::of(*at);
    // A route met twice ends the walk, which could otherwise circle forever.
    if (!route || std::find(routes.begin(), routes.end(), route) != routes.end()) break;
    routes.push_back(route);
    quillon::NavigatorState* navigator = route->navigator();
    if (!navigator || !navigator->mounted()) break;
    at = &navigator->context();
  }
  return routes;
}

// One disturbed route is enough: a current, still route with covering 0.2 gives true, while an
// empty list gives false unless leaving is set.
bool previewCoveredByRoutes(const std::vector<PreviewRouteRecord>& records, bool leaving) {
  if (leaving) return true;
  return std::any_of(records.begin(), records.end(), [](const PreviewRouteRecord& record) {
    // A covering value that is not a number is not above 0.
    const bool covered = !std::isnan(record.covering) && record.covering > 0;
    return !record.current || covered || record.moving;
  });
}

PreviewRouteCover::PreviewRouteCover() : quillon::ValueNotifier<bool>(false) {
  tick_ = app::AppNavigatorObserver::appNavigationTick().addListener([this] { recompute(); });
}

PreviewRouteCover::~PreviewRouteCover() { dispose(); }

void PreviewRouteCover::syncTo(const quillon::Element& context) {
  if (disposed_) return;
  std::vector<quillon::ModalRoute*> routes = enclosingModalRoutes(context);
  // An unchanged list keeps its listeners, so a repeated call with the same routes costs little
  // more than the walk.
  if (routes == routes_) return;
  unwatchAnimations();
  routes_ = std::move(routes);
  for (quillon::ModalRoute* route : routes_) {
    for (const quillon::AnimationRef<double>& animation : {route->animation(), route->secondaryAnimation()}) {
      // Status changes arrive with the value changes around them and the per-frame recheck.
      if (animation) animations_.push_back(animation->addListener([this] { recompute(); }));
    }
  }
  recompute();
}

void PreviewRouteCover::dispose() {
  if (disposed_) return;
  disposed_ = true;
  tick_.reset();
  unwatchAnimations();
  routes_.clear();
  life_.end();
}

void PreviewRouteCover::unwatchAnimations() { animations_.clear(); }

void PreviewRouteCover::recompute() {
  if (disposed_) return;
  std::set<const quillon::NavigatorState*> navigators;
  std::vector<PreviewRouteRecord> records;
  for (const quillon::ModalRoute* route : routes_) {
    if (route->navigator()) navigators.insert(route->navigator());
    PreviewRouteRecord record;
    record.current = route->isCurrent();
    const quillon::AnimationRef<double> secondary = route->secondaryAnimation();
    // Once the route above is gone the secondary animation keeps its last value but reads as
    // dismissed: nothing covers the route then.
    record.covering =
        secondary && secondary->status() != quillon::AnimationStatus::dismissed ? secondary->value() : 0;
    record.moving = routeCoverRuns(route->animation()) || routeCoverRuns(secondary);
    records.push_back(record);
  }
  bool leaving = false;
  // A departing route counts only when its navigator also holds one of the watched routes.
  for (const quillon::Route* route : app::AppNavigatorObserver::leaving())
    if (navigators.count(route->navigator())) leaving = true;
  setValue(previewCoveredByRoutes(records, leaving));
  if (value()) recheckNextFrame();
}

void PreviewRouteCover::recheckNextFrame() {
  if (recheckScheduled_) return;
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return;
  recheckScheduled_ = true;
  // No frame is asked for: the decision follows the frames that happen anyway.
  binding->scheduler().addPostFrameCallback(
      [this, alive = life_.token()](quillon::FrameDuration) {
        // dispose ends the token, so a callback that outlives it stops before touching any member.
        if (alive.ended()) return;
        // Cleared before recompute, which can then book the next frame; while the value stays true
        // this repeats frame by frame.
        recheckScheduled_ = false;
        if (!routes_.empty() && value()) recompute();
      });
}

}  // namespace tovik::editor
