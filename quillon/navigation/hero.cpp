/*
 * Flies a shared element between two pages. Hero states register with the route whose page holds
 * them, and the controller pairs equal tags when a route is pushed or popped. Each pair becomes a
 * flight: an overlay entry drawn between two rectangles measured at the start, while both heroes
 * are hidden. A listener on the moving route's animation notices the end and puts endFlight() off
 * until after the frame, where the entry is removed and the heroes are shown again.
 */
#include "quillon/navigation/hero.h"

#include <algorithm>

#include "base/async/lifetime.h"
#include "quillon/navigation/modal_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/overlay.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/transitions/lerp.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {

std::unique_ptr<State> Hero::createState() const { return std::make_unique<HeroState>(); }

void HeroState::initState() {
  route_ = ModalRoute::of(context());
  // The route keeps a bare pointer, so dispose() has to take it out again. A hero outside any
  // modal route registers nowhere and never flies.
  if (route_) route_->heroes.push_back(this);
}

void HeroState::dispose() {
  if (route_) route_->heroes.erase(std::remove(route_->heroes.begin(), route_->heroes.end(), this), route_->heroes.end());
}

ViewRef HeroState::build(BuildContext&) { return makeView<Opacity>(hidden_ ? 0.0 : 1.0, view().child); }

void HeroState::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  setState([&] { hidden_ = hidden; });
}

namespace {

// Where a hero sits on its page, which is where it is in the overlay once the page has settled.
Rect heroRect(HeroState& hero) {
  auto* box = dynamic_cast<RenderBox*>(hero.context().findRenderObject());
  RenderBox* page = ModalRoute::pageBoxOf(hero.context());
  // An unmeasured hero yields a default rectangle. Measuring against the page's box leaves out the
  // route's transition, which may still be shifting the page.
  if (!box || !page || !box->hasSize()) return {};
  return box->getTransformTo(page).transformRect(Rect::fromOffsetSize({}, box->size()));
}

// Each edge moves on its own, so the size changes along with the place: left 10 and right 30 on
// the way to left 50 and right 110 give 30 and 70 halfway, a width of 40 between 20 and 60.
Rect lerpRect(const Rect& a, const Rect& b, double t) {
  return {lerpDouble(a.left, b.left, t), lerpDouble(a.top, b.top, t), lerpDouble(a.right, b.right, t),
          lerpDouble(a.bottom, b.bottom, t)};
}

}  // namespace

// One pair in the air. The routes are not owned here, and endFlight() asks the navigator's history
// about each one before it reads the heroes.
struct HeroController::Flight {
  OverlayEntryRef entry;
  ModalRoute* moving = nullptr;
  ModalRoute* other = nullptr;
  std::string tag;
  ListenerHandle progress;
};

HeroController::HeroController() = default;

HeroController::~HeroController() {
  // Ended first, so that callbacks still waiting in the scheduler find their token ended and do
  // not touch this object.
  alive_.end();
  for (auto& f : flights_)
    if (f->entry) f->entry->remove();
}

void HeroController::didPush(Route& route, Route* previous) {
  auto* to = dynamic_cast<ModalRoute*>(&route);
  auto* from = dynamic_cast<ModalRoute*>(previous);
  if (!to || !from) return;
  // The new page is built and laid out in the next frame; the flights start after it.
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding) return;
  const base::LifetimeToken alive = alive_.token();
  NavigatorState* nav = navigator();
  binding->scheduler().addPostFrameCallback([this, alive, to, from, nav](FrameDuration) {
    // The token is tested before any member is used. A route that left the history before the
    // frame starts no flight.
    if (alive.ended() || !nav || !nav->isInHistory(*to) || !nav->isInHistory(*from)) return;
    startFlights(*to, *from, true);
  });
  binding->scheduler().scheduleFrame();
}

void HeroController::didPop(Route& route, Route* previous) {
  auto* from = dynamic_cast<ModalRoute*>(&route);
  auto* to = dynamic_cast<ModalRoute*>(previous);
  if (!to || !from) return;
  startFlights(*from, *to, false);
}

void HeroController::startFlights(ModalRoute& moving, ModalRoute& other, bool pushing) {
  NavigatorState* nav = navigator();
  OverlayState* overlay = nav ? nav->overlay() : nullptr;
  // The animation exists only once the route has been installed.
  if (!overlay || !moving.animation()) return;
  for (HeroState* movingHero : moving.heroes) {
    // With duplicate tags the first hero on the other route is taken. A hero without a counterpart
    // is skipped and stays visible.
    auto match = std::find_if(other.heroes.begin(), other.heroes.end(),
                              [&](HeroState* h) { return h->view().tag == movingHero->view().tag; });
    if (match == other.heroes.end()) continue;
    HeroState* otherHero = *match;
    const Rect otherRect = heroRect(*otherHero);
    const Rect movingRect = heroRect(*movingHero);
    // The hero of the route on top is the one that flies.
    ViewRef shown = movingHero->view().child;
    AnimationRef<double> progress =
        std::make_shared<CurvedAnimationOf>(moving.animation(), curveRef(CurveKind::fastOutSlowIn));
    auto flight = std::make_unique<Flight>();
    flight->moving = &moving;
    flight->other = &other;
    flight->tag = movingHero->view().tag;
    flight->entry = std::make_shared<OverlayEntry>([progress, otherRect, movingRect, shown](BuildContext&) -> ViewRef {
      return std::make_shared<AnimatedBuilder>(progress, [progress, otherRect, movingRect, shown](BuildContext&, const ViewRef&) {
        // Zero stands for the other route's rectangle and one for the moving route's, in both
        // directions. A pop needs no swap: its animation falls from 1 to 0 and brings the hero
        // back to the page below.
        const Rect r = lerpRect(otherRect, movingRect, progress->value());
        StackParentData p;
        p.left = r.left;
        p.top = r.top;
        p.width = r.width();
        p.height = r.height();
        return std::make_shared<Stack>(ViewList{std::make_shared<Positioned>(p, shown)});
      });
    });
    movingHero->setHidden(true);
    otherHero->setHidden(true);
    overlay->insert(flight->entry);
    Flight* raw = flight.get();
    const base::LifetimeToken alive = alive_.token();
    const AnimationRef<double> animation = moving.animation();
    raw->progress = animation->addListener([this, alive, raw, animation, pushing] {
      // Listeners hear the last value before the status changes, so the end is told by the value;
      // a turn of direction (a pop during the push) ends the flight too.
      const double v = animation->value();
      const AnimationStatus st = animation->status();
      // A push that is popped at 0.6 turns to reverse and ends here although it never reached 1;
      // the pop gets a flight of its own from didPop().
      const bool over = pushing ? v >= 1.0 || st == AnimationStatus::reverse || st == AnimationStatus::dismissed
                                : v <= 0.0 || st == AnimationStatus::forward || st == AnimationStatus::completed;
      if (!over) return;
      // Ended from inside the animation's own notification: finish after the frame.
      WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
      if (!binding) return;
      binding->scheduler().addPostFrameCallback([this, alive, raw](FrameDuration) {
        if (alive.alive()) endFlight(raw);
      });
      binding->scheduler().scheduleFrame();
    });
    flights_.push_back(std::move(flight));
  }
}

}  // namespace quillon

namespace quillon {

void HeroController::endFlight(Flight* flight) {
  // Looked up by address before it is used: the listener can ask more than once to end the same
  // flight, and later requests find nothing.
  auto it = std::find_if(flights_.begin(), flights_.end(), [flight](const auto& f) { return f.get() == flight; });
  if (it == flights_.end()) return;
  // Taken out of the list but kept alive to the end of the function, since the tag and the routes
  // are still needed.
  std::unique_ptr<Flight> done = std::move(*it);
  flights_.erase(it);
  done->entry->remove();
  // Only routes still in the history have heroes left to show again.
  NavigatorState* nav = navigator();
  for (ModalRoute* route : {done->moving, done->other}) {
    if (!nav || !nav->isInHistory(*route)) continue;
    for (HeroState* h : route->heroes)
      if (h->view().tag == done->tag) h->setHidden(false);
  }
}

}  // namespace quillon
