/*
 * Drives a Navigator through pushes, pops, replacements, dialogs, the Escape key, guarded routes
 * and hero flights, and checks the history, the futures, the observer calls and the pixels drawn.
 * A test sets a navigator as the root view, settles once so that the tree exists, and then finds
 * the NavigatorState by walking the elements. From there it alternates actions with settling,
 * because transitions run on a fake clock. Pages fill the screen with one colour and note their
 * taps, so a single pixel tells which route is on top and a list of names tells which one got a
 * tap. Overlay entries are also tested on their own, without a navigator.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/hero.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/navigation/overlay.h"
#include "quillon/navigation/pop_scope.h"
#include "quillon/theme/theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace navigation_test {

using namespace std::chrono_literals;

// A binding on a fake clock, so frames, timers and futures move only when the test says.
struct Scene {
  // Built in this order because the loop refers to the clock and the binding to the loop;
  // destroyed in reverse.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{200, 200}};
  void settle(std::chrono::milliseconds total = 1000ms) {
    // Steps of 16 ms let animations pass through their frames. The total is rounded up to whole
    // steps: 1000 ms takes 63 steps, or 1008 ms.
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  }
};

// Writes one line for each navigator event, so a test can compare the whole sequence, order
// included.
class RecordingObserver : public NavigatorObserver {
 public:
  std::vector<std::string> log;
  void didPush(Route& r, Route* p) override { log.push_back("push " + r.settings().name + " over " + name(p)); }
  void didPop(Route& r, Route* p) override { log.push_back("pop " + r.settings().name + " to " + name(p)); }
  void didRemove(Route& r, Route* p) override { log.push_back("remove " + r.settings().name + " above " + name(p)); }
  // The new route comes first in the call but second in the log line.
  void didReplace(Route* n, Route* o) override { log.push_back("replace " + name(o) + " by " + name(n)); }

 private:
  // A null route is written as "-", as for the first push, which has no route beneath it.
  static std::string name(Route* r) { return r ? r->settings().name : "-"; }
};

// A page that fills the screen with a colour and records taps on it.
ViewRef tapPage(Color color, std::vector<std::string>& taps, std::string name) {
  auto d = std::make_shared<GestureDetector>(makeView<ColoredBox>(color));
  // `taps` is held by reference and must outlive the page; the name is copied.
  d->onTap = [&taps, name] { taps.push_back(name); };
  return d;
}

std::unique_ptr<Route> page(const std::string& name, Color color, std::vector<std::string>& taps) {
  // The builder runs after this function has returned, so the name and colour are copied into it.
  // The name also goes into the settings, where the observer reads it.
  return std::make_unique<MaterialPageRoute>([&taps, name, color](BuildContext&) { return tapPage(color, taps, name); },
                                             RouteSettings{name, {}});
}

Color pixel(const Image& image, int x, int y) { return image.pixelAt(x, y); }

// Searches depth first and returns the first navigator met, or null if there is none. It needs a
// tree that is already built, so callers settle first.
NavigatorState* findNavigator(Element& e) {
  if (auto* n = dynamic_cast<NavigatorState*>(e.stateOrNull())) return n;
  NavigatorState* found = nullptr;
  e.visitChildren([&](Element& c) {
    // visitChildren goes on to the remaining children after a hit; this test keeps the first
    // result from being overwritten.
    if (!found) found = findNavigator(c);
  });
  return found;
}

TEST(Navigator, PushPopReplaceAndRemoveNotifyObserversInOrder) {
  Scene s;
  std::vector<std::string> taps;
  auto observer = std::make_shared<RecordingObserver>();
  NavigatorState* nav = nullptr;
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings& settings) -> std::unique_ptr<Route> {
    if (settings.name == "/") return page("/", Color(0xFF0000FF), taps);
    if (settings.name == "/details") return page("/details", Color(0xFF00FF00), taps);
    // Names other than these two get no route.
    return nullptr;
  });
  // Set before the root view is installed, so that the push of the first route is logged too.
  navigator->observers = {observer};
  s.host.setRootView(navigator);
  s.settle(50ms);
  nav = findNavigator(*s.binding.rootElement(0));
  ASSERT_NE(nav, nullptr);
  EXPECT_FALSE(nav->canPop());

  // The returned future completes when this route leaves the history, with the value given to pop.
  auto detailsResult = nav->pushNamed("/details");
  s.settle();
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0xFF00FF00));
  EXPECT_TRUE(nav->canPop());
  EXPECT_EQ(nav->currentRoute()->settings().name, "/details");

  nav->pop(std::string("done"));
  s.settle();
  ASSERT_TRUE(detailsResult.isReady());
  EXPECT_EQ(std::any_cast<std::string>(detailsResult.get()), "done");
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0xFF0000FF));

  auto replaced = nav->push(page("/a", Color(0xFFFF0000), taps));
  s.settle();
  // The 7 is the result of the route being replaced: it completes `replaced`, not the future of
  // "/b".
  auto b = nav->pushReplacement(page("/b", Color(0xFF00FFFF), taps), 7);
  s.settle();
  ASSERT_TRUE(replaced.isReady());
  EXPECT_EQ(std::any_cast<int>(replaced.get()), 7);
  // The first page and "/b"; "/a" is gone from the history.
  EXPECT_EQ(nav->historyLength(), 2);
  // Unlike pushReplacement, this call passes no result, so the future of "/b" completes with an
  // empty value. A short settle is enough for the new page to be seen.
  nav->replace(*nav->currentRoute(), page("/c", Color(0xFFFFFF00), taps));
  s.settle(50ms);
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0xFFFFFF00));
  ASSERT_TRUE(b.isReady());
  EXPECT_FALSE(b.get().has_value());
  nav->removeRoute(*nav->currentRoute());
  s.settle(50ms);
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0xFF0000FF));
  // With the routes above it gone, the first page takes taps again.
  s.host.tap({100, 100});
  EXPECT_EQ(taps, std::vector<std::string>{"/"});

  // A replacement is logged as a single event, not as a pop and a push.
  EXPECT_EQ(observer->log, (std::vector<std::string>{"push / over -", "push /details over /", "pop /details to /",
                                                     "push /a over /", "replace /a by /b", "replace /b by /c",
                                                     "remove /c above /"}));
}

TEST(Navigator, MaybePopLeavesTheFirstRouteAndRespectsARouteThatRefuses) {
  Scene s;
  std::vector<std::string> taps;
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings&) { return page("/", colors::white, taps); });
  s.host.setRootView(navigator);
  s.settle(50ms);
  NavigatorState* nav = findNavigator(*s.binding.rootElement(0));
  ASSERT_NE(nav, nullptr);
  EXPECT_FALSE(nav->maybePop());  // the first route lets the pop go outwards
  (void)nav->push(page("/guarded", colors::black, taps));
  s.settle();
  // The navigator owns the route, so this pointer is good only while the route is in the history;
  // it is not used after the second maybePop below.
  auto* guarded = static_cast<ModalRoute*>(nav->currentRoute());
  guarded->setCanPop(false);
  // True means that the call was dealt with, not that a route was popped.
  EXPECT_TRUE(nav->maybePop());  // handled: the route stays
  EXPECT_EQ(nav->currentRoute(), guarded);
  guarded->setCanPop(true);
  EXPECT_TRUE(nav->maybePop());
  s.settle();
  EXPECT_EQ(nav->historyLength(), 1);
}

TEST(Dialog, BlocksTapsBelowItsBarrierAndPopsWithAResult) {
  Scene s;
  std::vector<std::string> taps;
  Element* pageContext = nullptr;
  ThemeData theme = ThemeData::light();
  // A marker colour that the light theme is changed to, so the dialog can prove which theme it
  // sees.
  theme.canvasColor = Color(0xFF123456);
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings&) {
    return std::make_unique<MaterialPageRoute>([&](BuildContext& context) {
      pageContext = &context;
      return std::make_shared<Theme>(theme, std::make_shared<Builder>([&](BuildContext& inner) {
        // Replaces the context noted by the outer builder. The outer one lies above the Theme and
        // would not find it; this one lies below.
        pageContext = &inner;
        return tapPage(Color(0xFF0000FF), taps, "page");
      }));
    });
  });
  s.host.setRootView(navigator);
  s.settle(50ms);
  ASSERT_NE(pageContext, nullptr);

  std::vector<std::string> results;
  Color seenCanvas;
  auto closed = showDialog(*pageContext, [&](BuildContext& context) {
    seenCanvas = Theme::of(context).canvasColor;
    auto button = std::make_shared<GestureDetector>(makeView<ColoredBox>(colors::white));
    button->onTap = [&context] { Navigator::pop(context, std::string("ok")); };
    return makeView<Center>(std::make_shared<SizedBox>(40.0, 40.0, button));
  }, {BarrierDismissible::no, kDefaultBarrierColor, true, {}, [&](const std::any& r) {
        // An empty result is noted as "none", so a dialog closed without a value would still leave
        // an entry.
        results.push_back(r.has_value() ? std::any_cast<std::string>(r) : "none");
      }});
  s.settle();
  EXPECT_EQ(seenCanvas, Color(0xFF123456));  // the page's theme came along
  // The barrier dims the page and swallows taps on it; it is not dismissible.
  const Color dimmed = pixel(s.host.frame(), 10, 10);
  EXPECT_NE(dimmed, Color(0xFF0000FF));
  // The page is pure blue, so a darkening barrier has to lower the blue channel.
  EXPECT_LT(dimmed.blue(), 0xFF);
  s.host.tap({10, 10});
  s.settle(100ms);
  EXPECT_TRUE(taps.empty());
  EXPECT_FALSE(closed.isReady());
  // The dialog's 40 x 40 box covers 80 to 120 on both axes.
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), colors::white);

  s.host.tap({100, 100});  // the dialog's own button pops it with a result
  s.settle();
  ASSERT_TRUE(closed.isReady());
  EXPECT_EQ(std::any_cast<std::string>(closed.get()), "ok");
  EXPECT_EQ(results, std::vector<std::string>{"ok"});
  EXPECT_EQ(pixel(s.host.frame(), 10, 10), Color(0xFF0000FF));
  // With the barrier gone, the same point that was swallowed before now reaches the page.
  s.host.tap({10, 10});
  EXPECT_EQ(taps, std::vector<std::string>{"page"});
}

TEST(Dialog, ADismissibleBarrierClosesWithoutAResult) {
  Scene s;
  std::vector<std::string> taps;
  Element* pageContext = nullptr;
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings&) {
    return std::make_unique<MaterialPageRoute>([&](BuildContext& context) {
      pageContext = &context;
      return tapPage(Color(0xFF0000FF), taps, "page");
    });
  });
  s.host.setRootView(navigator);
  s.settle(50ms);
  // No options are passed, and by default the barrier can be dismissed.
  auto closed = showDialog(*pageContext, [](BuildContext&) {
    return makeView<Center>(std::make_shared<SizedBox>(40.0, 40.0, makeView<ColoredBox>(colors::white)));
  });
  s.settle();
  s.host.tap({100, 100});  // on the dialog: nothing happens
  s.settle(100ms);
  EXPECT_FALSE(closed.isReady());
  s.host.tap({10, 10});
  s.settle();
  ASSERT_TRUE(closed.isReady());
  EXPECT_FALSE(closed.get().has_value());
  EXPECT_TRUE(taps.empty());  // the tap closed the dialog and went no further
}

TEST(Dialog, EscapeClosesADismissibleRouteButNeverThePage) {
  Scene s;
  std::vector<std::string> taps;
  Element* pageContext = nullptr;
  // The test keeps the node and the Focus view only points at it, so the test can ask for focus
  // and query it directly.
  FocusNode onPage("on page");
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings& settings) {
    // The route's builder runs after this call: it keeps the settings' name, not the reference.
    return std::make_unique<MaterialPageRoute>(
        [&, name = settings.name](BuildContext& context) {
          if (name == "second") return tapPage(Color(0xFF00FF00), taps, "second");
          pageContext = &context;
          auto focus = std::make_shared<Focus>(tapPage(Color(0xFF0000FF), taps, "page"));
          focus->focusNode = &onPage;
          // Converted so that both return statements have the type ViewRef; a lambda with a
          // deduced return type does not allow two different ones.
          return ViewRef(focus);
        },
        settings);
  });
  s.host.setRootView(navigator);
  s.settle(50ms);
  NavigatorState* nav = findNavigator(*s.binding.rootElement(0));
  ASSERT_NE(nav, nullptr);
  // Puts the keyboard focus inside the page, beneath the navigator, where key presses start.
  onPage.requestFocus();
  auto dialogBody = [](BuildContext&) {
    return makeView<Center>(std::make_shared<SizedBox>(40.0, 40.0, makeView<ColoredBox>(colors::white)));
  };

  auto kept = showDialog(*pageContext, dialogBody, {BarrierDismissible::no, kDefaultBarrierColor, true, {}, {}});
  s.settle();
  s.host.pressKey(keys::escape);
  s.settle();
  EXPECT_FALSE(kept.isReady());
  // The context is the page's, but pop removes the top route of its navigator, which is the dialog
  // that Escape left open.
  Navigator::pop(*pageContext);
  s.settle();

  auto closed = showDialog(*pageContext, dialogBody);
  s.settle();
  s.host.pressKey(keys::escape);
  s.settle();
  ASSERT_TRUE(closed.isReady());
  EXPECT_FALSE(closed.get().has_value());
  // Both dialogs are gone and the page is still there: Escape closed the dialog and nothing more.
  EXPECT_EQ(nav->historyLength(), 1);

  (void)nav->pushNamed("second");
  s.settle();
  // The focus stays on the page below; Escape still reaches the navigator and leaves both pages.
  ASSERT_TRUE(onPage.hasPrimaryFocus());
  s.host.pressKey(keys::escape);
  s.settle();
  // The page and "second" are both still in the history: Escape does not pop an ordinary page.
  EXPECT_EQ(nav->historyLength(), 2);
}

TEST(Overlay, OpaqueEntriesHideThoseBelowUnlessTheyKeepTheirState) {
  Scene s;
  int builds = 0;
  // Counts its builds, so the test can tell an entry that was built offstage from one that was
  // left out.
  auto bottom = std::make_shared<OverlayEntry>([&](BuildContext&) {
    ++builds;
    return makeView<ColoredBox>(Color(0xFFFF0000));
  }, OverlayEntry::Opacity::translucent, OverlayEntry::KeepState::no);
  auto top = std::make_shared<OverlayEntry>(
      [](BuildContext&) { return makeView<Align>(Alignment::topLeft(), std::make_shared<SizedBox>(50.0, 50.0, makeView<ColoredBox>(Color(0xFF00FF00)))); });
  // The list runs from the bottom entry to the top one.
  s.host.setRootView(std::make_shared<Overlay>(std::vector<OverlayEntryRef>{bottom, top}));
  s.settle(50ms);
  EXPECT_EQ(pixel(s.host.frame(), 10, 10), Color(0xFF00FF00));
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0xFFFF0000));
  // Opaque is taken at its word and not compared with what is painted: the top entry fills only 50
  // x 50, yet the entry below is no longer drawn, and (100, 100) turns transparent.
  top->setOpaque(true);
  s.settle(50ms);
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0x00000000));
  EXPECT_EQ(top->overlay()->onstageCount(), 1);
  bottom->setMaintainState(true);
  // Read before the settle, because the entry is rebuilt in the next frame and not inside
  // setMaintainState.
  const int before = builds;
  s.settle(50ms);
  EXPECT_EQ(builds, before + 1);  // built again, offstage
  EXPECT_EQ(pixel(s.host.frame(), 100, 100), Color(0x00000000));
  // With the opaque entry gone, the bottom one is drawn again, also in the corner it had covered.
  top->remove();
  s.settle(50ms);
  EXPECT_FALSE(top->mounted());
  EXPECT_EQ(pixel(s.host.frame(), 10, 10), Color(0xFFFF0000));
}

}  // namespace navigation_test
}  // namespace quillon

namespace quillon {
namespace navigation_test {

TEST(PopScope, RefusesSystemPopsWhileItSaysSoAndHearsEachAttempt) {
  Scene s;
  std::vector<std::string> taps;
  std::vector<bool> attempts;
  // Stays false for the whole test; the builder reads it by reference whenever the page is built.
  bool canPop = false;
  Element* pageContext = nullptr;
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings& settings) -> std::unique_ptr<Route> {
    if (settings.name == "/") return page("/", colors::white, taps);
    return std::make_unique<MaterialPageRoute>([&](BuildContext& c) {
      pageContext = &c;
      auto scope = std::make_shared<PopScope>(canPop, makeView<ColoredBox>(colors::black));
      scope->onPopInvoked = [&](bool didPop) { attempts.push_back(didPop); };
      return scope;
    }, RouteSettings{"/form", {}});
  });
  s.host.setRootView(navigator);
  s.settle(50ms);
  NavigatorState* nav = findNavigator(*s.binding.rootElement(0));
  (void)nav->pushNamed("/form");
  s.settle();
  ASSERT_NE(pageContext, nullptr);
  // The route found from a context inside the page is the one on top of the history.
  EXPECT_EQ(ModalRoute::of(*pageContext), nav->currentRoute());
  // The pop is refused but counts as handled, so the result is true and the history keeps both
  // routes. The scope hears `false`.
  EXPECT_TRUE(nav->maybePop());
  EXPECT_EQ(nav->historyLength(), 2);
  // Lifts the refusal on the route itself; the page is not given a new PopScope.
  static_cast<ModalRoute*>(nav->currentRoute())->setCanPop(true);
  EXPECT_TRUE(nav->maybePop());
  s.settle();
  EXPECT_EQ(nav->historyLength(), 1);
  // One entry for each maybePop: the refused attempt first, then the one that popped.
  EXPECT_EQ(attempts, (std::vector<bool>{false, true}));
}

}  // namespace navigation_test
}  // namespace quillon

namespace quillon {
namespace navigation_test {

TEST(Hero, FliesBetweenThePlacesOfTheSameTagOnTwoRoutes) {
  Scene s;
  auto heroes = std::make_shared<HeroController>();
  // Both pages use the same hero tag, which is what pairs them; only the alignment differs. It is
  // copied into the builder, which runs later.
  auto heroPage = [](Alignment where) {
    return [where](BuildContext&) -> ViewRef {
      auto hero = std::make_shared<Hero>("avatar", std::make_shared<SizedBox>(20.0, 20.0, makeView<ColoredBox>(Color(0xFFFF0000))));
      return makeView<ColoredBox>(colors::white, makeView<Align>(where, hero));
    };
  };
  auto navigator = std::make_shared<Navigator>([&](const RouteSettings& settings) -> std::unique_ptr<Route> {
    const Alignment where = settings.name == "/" ? Alignment::topLeft() : Alignment::bottomRight();
    return std::make_unique<MaterialPageRoute>(heroPage(where), settings);
  });
  // The controller learns of pushes and pops as an observer, so it has to be in this list for a
  // flight to start.
  navigator->observers = {heroes};
  s.host.setRootView(navigator);
  s.settle(50ms);
  NavigatorState* nav = findNavigator(*s.binding.rootElement(0));
  (void)nav->pushNamed("/next");
  // 8 steps, or 128 ms, stop in the middle of the transition, while the flight is still under way.
  s.settle(120ms);
  EXPECT_EQ(heroes->flightCount(), 1);
  // In flight, somewhere between the two corners, drawn above both pages.
  int found = 0;
  // Samples the diagonal between the two resting places, which cover 0 to 20 and 180 to 200. Both
  // pages are white there, so a red pixel can only be the hero in flight.
  for (int d = 20; d < 180; d += 2)
    if (pixel(s.host.frame(), d, d) == Color(0xFFFF0000)) ++found;
  EXPECT_GT(found, 0);
  s.settle(600ms);
  EXPECT_EQ(heroes->flightCount(), 0);
  EXPECT_EQ(pixel(s.host.frame(), 190, 190), Color(0xFFFF0000));
  // Going back starts a flight too, from the bottom right to the top left.
  nav->pop();
  s.settle(120ms);
  EXPECT_EQ(heroes->flightCount(), 1);
  s.settle(600ms);
  EXPECT_EQ(heroes->flightCount(), 0);
  EXPECT_EQ(pixel(s.host.frame(), 10, 10), Color(0xFFFF0000));
  // The second page's hero has gone with its route, so this corner shows the first page's white.
  EXPECT_EQ(pixel(s.host.frame(), 190, 190), colors::white);
}

}  // namespace navigation_test
}  // namespace quillon
