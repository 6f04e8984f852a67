#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/lifetime.h"
#include "quillon/navigation/navigator_observer.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

class ModalRoute;

// Marks its child as the same thing on two routes: when one route covers or uncovers the
// other, a hero controller flies the child from its place on one to its place on the other.
class Hero : public StatefulView {
 public:
  Hero(std::string tag, ViewRef child, KeyRef key = nullptr)
      : StatefulView(std::move(key)), tag(std::move(tag)), child(std::move(child)) {}
  std::string tag;
  ViewRef child;
  std::unique_ptr<State> createState() const override;
};

class HeroState : public StateOf<Hero> {
 public:
  void initState() override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;
  // While in flight the hero keeps its place but is not drawn.
  void setHidden(bool hidden);
  ModalRoute* route() const { return route_; }

 private:
  ModalRoute* route_ = nullptr;
  bool hidden_ = false;
};

// Watches a navigator and flies the heroes that a pushed or popped route shares with the route
// below it, along the route's own animation.
class HeroController : public NavigatorObserver {
 public:
  HeroController();
  ~HeroController() override;
  void didPush(Route& route, Route* previous) override;
  void didPop(Route& route, Route* previous) override;
  int flightCount() const { return int(flights_.size()); }

 private:
  struct Flight;
  void startFlights(ModalRoute& moving, ModalRoute& other, bool pushing);
  void endFlight(Flight* flight);
  std::vector<std::unique_ptr<Flight>> flights_;
  base::Lifetime alive_;
};

}  // namespace quillon
