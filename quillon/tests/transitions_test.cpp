/*
 * Drives implicit animations and explicit transitions on a headless surface and checks them
 * through render objects and painted pixels. The implicit ones run on a fake clock: a test shows
 * one configuration, sets a root of the same shape with a new target, moves the clock, then reads
 * an intermediate and a final value. The explicit ones get stopped animations, so a single render
 * shows a known fraction. Midway checks use ranges because a frame can land slightly after the
 * nominal time. The last test calls the decoration interpolation directly, without a host.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/rendering/render_opacity.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/transitions/animated_cross_fade.h"
#include "quillon/transitions/animated_opacity.h"
#include "quillon/transitions/animated_positioned.h"
#include "quillon/transitions/animated_size.h"
#include "quillon/transitions/animated_switcher.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/transitions/lerp.h"
#include "quillon/transitions/render_animated_size.h"
#include "quillon/transitions/rotation_transition.h"
#include "quillon/transitions/scale_transition.h"
#include "quillon/transitions/size_transition.h"
#include "quillon/transitions/slide_transition.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// Member order matters: the loop is built on the clock and the binding on the loop, so the clock
// comes first and, as destruction runs in reverse, goes last. The host comes after the binding
// whose render tree the tests read.
struct Scene {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{200, 200}};
  // Time moves in 10 ms steps so that frames and timers falling due on the way can run, instead of
  // one jump past them. A total that is not a multiple of 10 rounds up: 95 ms would move the clock
  // by 100 ms.
  void advance(std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 10ms) clock.advance(10ms);
  }
  Color at(int x, int y) const { return host.frame().pixelAt(x, y); }
};

// Depth-first search that tests the object itself before its children, so the outermost match
// wins. Returns null when there is none, hence the ASSERT_NE after some calls.
template <typename T>
T* findTransitionRender(RenderObject& r) {
  if (auto* t = dynamic_cast<T*>(&r)) return t;
  T* found = nullptr;
  r.visitChildren([&](RenderObject& c) {
    // visitChildren goes on to the later siblings, so this guard keeps the first match from being
    // overwritten.
    if (!found) found = findTransitionRender<T>(c);
  });
  return found;
}

ViewRef opacityScene(double opacity, CurveRef curve, FrameDuration duration) {
  auto v = std::make_shared<AnimatedOpacity>(opacity, makeView<ColoredBox>(colors::black));
  v->duration = duration;
  v->curve = std::move(curve);
  return v;
}

TEST(ImplicitAnimation, OpacityHoldsForTheDelayThenRunsToItsTargetOnTheFakeClock) {
  Scene s;
  // 400 ms after a 100 ms delay: an interval from 0.2 of a 500 ms animation.
  const CurveRef delayed = intervalCurve(0.2, 1.0, curveRef(CurveKind::linear));
  // The interval starts at 0.2 * 500 = 100 ms. At 300 ms the controller is at 0.6, which the curve
  // maps to (0.6 - 0.2) / 0.8 = 0.5.
  s.host.render(opacityScene(1.0, delayed, 500ms));
  auto* opacity = findTransitionRender<RenderOpacity>(*s.binding.renderView(0));
  ASSERT_NE(opacity, nullptr);
  EXPECT_EQ(opacity->opacity(), 1.0);  // the first build does not animate
  // The new view has the same kind and position, so it updates the existing one. The render object
  // pointer taken above stays in use for the rest of the test and relies on that.
  s.host.setRootView(opacityScene(0.0, delayed, 500ms));
  s.advance(90ms);
  EXPECT_EQ(opacity->opacity(), 1.0);
  s.advance(210ms);  // 300 ms in: half of the 400 ms move (a frame later at most)
  EXPECT_NEAR(opacity->opacity(), 0.5, 0.1);
  // 550 ms in total, past the 500 ms end, so the value must be exactly the target.
  s.advance(250ms);
  EXPECT_EQ(opacity->opacity(), 0.0);
  // Retargeted midway, it starts from what it shows.
  s.host.setRootView(opacityScene(1.0, curveRef(CurveKind::linear), 200ms));
  s.advance(100ms);
  const double mid = opacity->opacity();
  EXPECT_GT(mid, 0.3);
  EXPECT_LT(mid, 0.7);
  // Reversed at about 0.5. Ten milliseconds later the value may not exceed the one just read; a
  // restart from the old target 1.0 would show about 0.95 here and fail.
  s.host.setRootView(opacityScene(0.0, curveRef(CurveKind::linear), 200ms));
  s.advance(10ms);
  EXPECT_LE(opacity->opacity(), mid + 0.01);
  s.advance(300ms);
  EXPECT_EQ(opacity->opacity(), 0.0);
}

TEST(ImplicitAnimation, ZeroDurationJumpsAndOnEndIsCalled) {
  Scene s;
  int ended = 0;
  auto make = [&](double o) {
    auto v = std::make_shared<AnimatedOpacity>(o, makeView<ColoredBox>(colors::black));
    v->duration = 0ms;
    v->onEnd = [&] { ++ended; };
    return v;
  };
  // The first build shows its value without animating, so it adds nothing to the count. The one
  // call expected below comes from the change to 0.25.
  s.host.render(make(1.0));
  s.host.render(make(0.25));
  s.advance(20ms);
  EXPECT_EQ(findTransitionRender<RenderOpacity>(*s.binding.renderView(0))->opacity(), 0.25);
  EXPECT_EQ(ended, 1);
}

TEST(ImplicitAnimation, ContainerAnimatesSizeAndColourAndPositionedMovesItsEdges) {
  Scene s;
  auto container = [](double w, Color c) {
    auto v = std::make_shared<AnimatedContainer>();
    v->width = w;
    v->height = 20.0;
    v->color = c;
    v->duration = 100ms;
    return makeView<Align>(Alignment::topLeft(), v);
  };
  // Align at the top left lets the container keep its own width instead of filling the 200 pixel
  // surface, so x = 25 lies outside the 20 pixel box and stays transparent.
  s.host.render(container(20, Color(0xFF000000)));
  EXPECT_EQ(s.at(25, 10), Color(0x00000000));
  s.host.setRootView(container(100, Color(0xFF0000FF)));
  // Halfway from 20 to 100 the width is near 60: x = 30 is covered and x = 90 is not yet. Blue is
  // near 0x80, halfway to 0xFF.
  s.advance(50ms);
  EXPECT_NE(s.at(30, 10), Color(0x00000000));
  EXPECT_EQ(s.at(90, 10), Color(0x00000000));
  const Color mid = s.at(10, 10);
  EXPECT_GT(mid.blue(), 0x40);
  EXPECT_LT(mid.blue(), 0xC0);
  s.advance(80ms);
  EXPECT_EQ(s.at(95, 10), Color(0xFF0000FF));

  auto positioned = [](double left) {
    auto p = std::make_shared<AnimatedPositioned>(makeView<ColoredBox>(Color(0xFFFF0000)));
    p->left = left;
    p->top = 0.0;
    p->width = 10.0;
    p->height = 10.0;
    p->duration = 100ms;
    return std::make_shared<Stack>(ViewList{p});
  };
  // The host is reused: a Stack replaces the Align at the root, so the positioned box starts as a
  // first build at left = 0.
  s.host.render(positioned(0));
  s.host.setRootView(positioned(100));
  s.advance(50ms);
  // Scans row 5 for the left edge of the red box, expected near 50 halfway to 100. The bound ends
  // the scan if no red is found, and left = 200 then fails the upper check.
  int left = 0;
  while (left < 200 && s.at(left, 5) != Color(0xFFFF0000)) ++left;
  EXPECT_GT(left, 25);
  EXPECT_LT(left, 75);
  s.advance(80ms);
  // At rest the box spans x from 100 to 110, and its starting place is empty again.
  EXPECT_EQ(s.at(105, 5), Color(0xFFFF0000));
  EXPECT_EQ(s.at(5, 5), Color(0x00000000));
}

TEST(ImplicitAnimation, AnimatedSizeFollowsItsChildsNewSize) {
  Scene s;
  auto scene = [](double w) {
    auto size = std::make_shared<AnimatedSize>(std::make_shared<SizedBox>(w, 10.0));
    size->duration = 100ms;
    return makeView<Align>(Alignment::topLeft(), size);
  };
  s.host.render(scene(20));
  auto* box = findTransitionRender<RenderAnimatedSize>(*s.binding.renderView(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Size(20, 10));
  s.host.setRootView(scene(120));
  // Halfway from 20 to 120 is a width of about 70; the range leaves 30 pixels either way.
  s.advance(50ms);
  EXPECT_GT(box->size().width, 40);
  EXPECT_LT(box->size().width, 100);
  s.advance(80ms);
  EXPECT_EQ(box->size(), Size(120, 10));
  EXPECT_FALSE(box->isAnimating());
}

TEST(AnimatedSwitcher, FadesANewChildInAndTheOldOneOut) {
  Scene s;
  auto scene = [](Color c, int key) {
    // The infinite size makes the child fill the surface, so (50, 50) samples it. The key sits on
    // the switcher's direct child, where it decides between a switch and an update.
    auto sw = std::make_shared<AnimatedSwitcher>(
        std::make_shared<SizedBox>(kInfinity, kInfinity, makeView<ColoredBox>(c), makeValueKey(key)));
    sw->duration = 100ms;
    return sw;
  };
  s.host.render(scene(Color(0xFFFF0000), 1));
  EXPECT_EQ(s.at(50, 50), Color(0xFFFF0000));
  s.host.setRootView(scene(Color(0xFF0000FF), 2));
  s.advance(50ms);
  // Red from the outgoing child and blue from the incoming one must both be present, which proves
  // that the two are painted together during the fade.
  const Color mixing = s.at(50, 50);
  EXPECT_GT(mixing.red(), 0);
  EXPECT_GT(mixing.blue(), 0);
  s.advance(80ms);
  EXPECT_EQ(s.at(50, 50), Color(0xFF0000FF));
  // The same kind and key is an update, not a switch.
  s.host.setRootView(scene(Color(0xFF00FF00), 2));
  // 20 ms is far less than the 100 ms fade, so pure green by now means that no fade was started.
  s.advance(20ms);
  EXPECT_EQ(s.at(50, 50), Color(0xFF00FF00));
}

TEST(AnimatedCrossFade, ShowsTheChosenChildAndFadesToTheOther) {
  Scene s;
  auto scene = [](CrossFadeState state) {
    // The children differ in both dimensions, 50 by 50 against 100 by 20, so one pixel beside the
    // first and one below the second tell which size is in force.
    auto fade = std::make_shared<AnimatedCrossFade>(std::make_shared<SizedBox>(50.0, 50.0, makeView<ColoredBox>(Color(0xFFFF0000))),
                                                    std::make_shared<SizedBox>(100.0, 20.0, makeView<ColoredBox>(Color(0xFF0000FF))),
                                                    state);
    fade->duration = 100ms;
    return makeView<Align>(Alignment::topLeft(), fade);
  };
  s.host.render(scene(CrossFadeState::showFirst));
  EXPECT_EQ(s.at(25, 25), Color(0xFFFF0000));
  EXPECT_EQ(s.at(75, 10), Color(0x00000000));
  s.host.setRootView(scene(CrossFadeState::showSecond));
  s.advance(150ms);
  EXPECT_EQ(s.at(75, 10), Color(0xFF0000FF));
  EXPECT_EQ(s.at(25, 35), Color(0x00000000));  // the size followed the second child
}

TEST(Transitions, FixedValuesFadeScaleSlideRotateAndSize) {
  HeadlessHost host({200, 200});
  auto box = [] { return std::make_shared<SizedBox>(100.0, 100.0, makeView<ColoredBox>(Color(0xFF000000))); };
  auto place = [](ViewRef v) { return makeView<Align>(Alignment::topLeft(), std::move(v)); };
  // Half opacity over black gives an alpha of 0.5 * 255 = 127.5, so the check allows 2 either way
  // for rounding.
  host.render(place(std::make_shared<FadeTransition>(stoppedAnimation(0.5), box())));
  EXPECT_NEAR(host.frame().pixelAt(50, 50).alpha(), 128, 2);
  // Scaled by half about its centre, the 100 pixel box covers 25 to 75 on both axes. Scaling about
  // the top left corner would cover (10, 10) and fail.
  host.render(place(std::make_shared<ScaleTransition>(stoppedAnimation(0.5), box())));
  EXPECT_EQ(host.frame().pixelAt(10, 10).alpha(), 0);
  EXPECT_EQ(host.frame().pixelAt(50, 50).alpha(), 255);
  // The offset is a fraction of the child's size: 0.5 * 100 moves the box 50 pixels right, to x
  // from 50 to 150.
  host.render(place(std::make_shared<SlideTransition>(
      std::make_shared<AlwaysStoppedAnimation<Offset>>(Offset{0.5, 0}), box())));
  EXPECT_EQ(host.frame().pixelAt(25, 50).alpha(), 0);
  EXPECT_EQ(host.frame().pixelAt(125, 50).alpha(), 255);
  // The value counts whole turns, so 0.125 is 45 degrees.
  host.render(place(std::make_shared<RotationTransition>(stoppedAnimation(0.125), box())));
  EXPECT_EQ(host.frame().pixelAt(2, 2).alpha(), 0);  // a diamond: the corners are empty
  EXPECT_EQ(host.frame().pixelAt(50, 50).alpha(), 255);
  // The height becomes 0.3 * 100 = 30 pixels: y = 20 is inside and y = 40 outside.
  host.render(place(std::make_shared<SizeTransition>(stoppedAnimation(0.3), box())));
  EXPECT_EQ(host.frame().pixelAt(50, 20).alpha(), 255);
  EXPECT_EQ(host.frame().pixelAt(50, 40).alpha(), 0);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(LerpDecoration, TheNearerEndsImageShowsMidway) {
  BoxDecoration withImage;
  DecorationImage image;
  image.image = Image::create(4, 4);
  withImage.image = image;
  const BoxDecoration plain;
  // An image cannot be blended with nothing, so it is taken from the end nearer to t: 0.3 is
  // nearer the first decoration, 0.7 the second.
  EXPECT_TRUE(lerpDecoration(withImage, plain, 0.3).image.has_value());
  EXPECT_FALSE(lerpDecoration(withImage, plain, 0.7).image.has_value());
  EXPECT_TRUE(lerpDecoration(plain, withImage, 0.7).image.has_value());
}

}  // namespace
}  // namespace quillon
