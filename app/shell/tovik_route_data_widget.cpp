/*
 * Watches the scopes around a route page and writes what they hold into document variables. Each
 * change of dependencies is read into a snapshot, which apply then stores. The first snapshot is
 * applied at once and without notifying; later ones wait for tovikAfterFrame and notify. The child
 * is shown as it is and gets the data through the variables alone.
 */
#include "app/shell/tovik_route_data_widget.h"

#include <any>
#include <charconv>
#include <map>
#include <optional>
#include <typeinfo>

#include "app/shell/route_data_scope.h"
#include "base/async/lifetime.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/runtime/scopes/route_path_scope.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::app {
namespace {

// Says whether a store tells the variable's listeners.
enum class Notify { no, yes };

// What the route data looked like when the dependencies last changed.
struct RouteDataSnapshot {
  // Tells an absent scope from one whose maps are empty; without a scope the parameters, query and
  // extra are not written.
  bool hasScope = false;
  std::map<std::string, std::string> pathParameters;
  std::any extra;
  std::map<std::string, std::string> queryParameters;
  std::optional<std::string> routePath;
  bool fullscreen = false;
};

// "7" is the number 7; "7a", "" and numbers too large stay text.
language::TovikValue parameterValue(const std::string& text) {
  std::int64_t number = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // std::from_chars takes a minus but no plus, so "+7" is read from its second character. A lone
  // "+" leaves nothing to read and is returned as text.
  if (begin != end && *begin == '+') ++begin;
  auto [stop, error] = std::from_chars(begin, end, number);
  // Both checks are needed: "7a" parses without error but stops early, while a number too large is
  // read to its end and reports an error.
  if (begin != end && error == std::errc() && stop == end) return language::TovikValue(number);
  return language::TovikValue(text);
}

void store(language::TovikSubscribeVariable& variable, language::TovikValue value, Notify notify) {
  // An unchanged value is not stored again, so listeners hear only of real changes.
  if (variable.value() == value) return;
  if (notify == Notify::yes) {
    variable.setValue(std::move(value));
  } else {
    variable.setValueWithoutNotify(std::move(value));
  }
}

// Slots take only plain subscribed variables, never their subkinds.
void storeSlot(const std::shared_ptr<language::TovikSubscribeVariable>& slot, language::TovikValue value, Notify notify) {
  // The null test must come first, because typeid of a dereferenced null pointer throws.
  if (slot && typeid(*slot) == typeid(language::TovikSubscribeVariable)) store(*slot, std::move(value), notify);
}

language::TovikValue textMap(const std::map<std::string, std::string>& entries) {
  auto map = std::make_shared<language::TovikMap>();
  // Query values stay text, unlike path parameters: "page=2" gives "2", not the number 2.
  for (const auto& [key, value] : entries) map->set(language::TovikValue(key), language::TovikValue(value));
  return language::TovikValue(map);
}

class TovikRouteDataWidgetState : public quillon::StateOf<TovikRouteDataWidget> {
 public:
  void didChangeDependencies() override {
    RouteDataSnapshot snapshot = read();
    if (!applied_) {
      applied_ = true;
      apply(snapshot, Notify::no);
      return;
    }
    // The token is tested before mounted(), since this may be gone once dispose has ended the
    // lifetime. The snapshot is moved in, so the callback stores the values read at the time of
    // the change.
    render::tovikAfterFrame([this, alive = alive_.token(), snapshot = std::move(snapshot)] {
      if (alive.alive() && mounted()) apply(snapshot, Notify::yes);
    });
  }
  void dispose() override { alive_.end(); }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return view().child ? view().child : render::tovikEmptyBox();
  }

 private:
  // Copies out of the scope, so that a later apply does not depend on the scope still existing.
  RouteDataSnapshot read() {
    RouteDataSnapshot snapshot;
    if (const RouteDataScope* scope = RouteDataScope::of(context())) {
      snapshot.hasScope = true;
      snapshot.pathParameters = scope->pathParameters;
      snapshot.extra = scope->extra;
      snapshot.queryParameters = scope->queryParameters;
    }
    snapshot.routePath = render::RoutePathScope::of(context());
    snapshot.fullscreen = render::RoutePathScope::fullscreenOf(context());
    return snapshot;
  }

  void apply(const RouteDataSnapshot& snapshot, Notify notify) {
    const TovikRouteDataWidget& v = view();
    if (snapshot.hasScope) {
      for (const auto& [name, variable] : v.bindings) {
        auto found = snapshot.pathParameters.find(name);
        // A binding that matches no path parameter keeps the value it had.
        if (found == snapshot.pathParameters.end() || !variable) continue;
        store(*variable, parameterValue(found->second), notify);
      }
      // The pointer form of any_cast gives null on another type instead of throwing, so an extra
      // that is not a TovikValue is stored as none.
      const auto* extra = std::any_cast<language::TovikValue>(&snapshot.extra);
      storeSlot(v.extra, extra ? *extra : language::TovikValue(), notify);
      storeSlot(v.query, textMap(snapshot.queryParameters), notify);
    }
    // Path and fullscreen do not depend on RouteDataScope. An unknown route path leaves the slot
    // alone, while fullscreen is always offered to its slot.
    if (snapshot.routePath) storeSlot(v.path, language::TovikValue(*snapshot.routePath), notify);
    storeSlot(v.fullscreen, language::TovikValue(snapshot.fullscreen), notify);
  }

  bool applied_ = false;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikRouteDataWidget::createState() const {
  return std::make_unique<TovikRouteDataWidgetState>();
}

}  // namespace tovik::app
