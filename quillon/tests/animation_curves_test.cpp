/*
 * Checks curves, simulations and the animation controller against values worked out by hand.
 * Curves and simulations are evaluated directly at chosen times. The controller tests instead run
 * on ClockScene, whose fake clock moves in 16 ms steps and drives the event loop and scheduler, so
 * no real time passes and frame counts translate directly into durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/animation/curves.h"
#include "quillon/animation/simulation.h"

namespace quillon {
namespace {

TEST(Curves, EveryNamedCurveRunsFromZeroToOneAndHasAUniqueName) {
  // A set drops duplicates, so its size equals kCurveKindCount at the end just when no two kinds
  // share a name.
  std::set<std::string> names;
  for (int i = 0; i < kCurveKindCount; ++i) {
    // Relies on the kinds being numbered from 0 without gaps; an enumerator with a value of its
    // own would break the loop.
    const auto kind = static_cast<CurveKind>(i);
    SCOPED_TRACE(std::string(curveName(kind)));
    names.insert(std::string(curveName(kind)));
    const Curve& c = curveFor(kind);
    EXPECT_NEAR(c.transform(0), 0, 1e-9);
    EXPECT_NEAR(c.transform(1), 1, 1e-9);
    // Between the ends just finiteness is asked, since some curves leave the range 0 to 1 on
    // purpose.
    for (double t = 0.05; t < 1; t += 0.05) EXPECT_TRUE(std::isfinite(c.transform(t)));
  }
  EXPECT_EQ(names.size(), size_t(kCurveKindCount));
  EXPECT_EQ(curveName(CurveKind::easeInOutCubicEmphasized), "easeInOutCubicEmphasized");
}

TEST(Curves, KnownValues) {
  struct Case {
    CurveKind kind;
    double t, expected, tolerance;
  };
  // Some values follow by hand: decelerate at 0.5 is 1 - 0.5 * 0.5 = 0.75, and bounceIn mirrors
  // bounceOut, 1 - 0.765625 = 0.234375. The value for ease is written to four digits, hence its
  // wide tolerance.
  const Case cases[] = {
      {CurveKind::linear, 0.3, 0.3, 1e-12},
      {CurveKind::easeInOut, 0.5, 0.5, 1e-6},  // symmetric
      {CurveKind::ease, 0.5, 0.8024, 1e-3},
      {CurveKind::decelerate, 0.5, 0.75, 1e-12},
      {CurveKind::bounceOut, 0.5, 0.765625, 1e-9},
      {CurveKind::bounceIn, 0.5, 0.234375, 1e-9},
      {CurveKind::easeInSine, 0.5, 1 - std::cos(M_PI / 4), 1e-12},
      {CurveKind::easeInOutCubicEmphasized, 0.166666, 0.4, 1e-4},  // through its midpoint
      {CurveKind::elasticOut, 0.2, 1.25, 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(curveName(c.kind)));
    EXPECT_NEAR(curveFor(c.kind).transform(c.t), c.expected, c.tolerance);
  }
  // Back curves overshoot; the emphasized one is continuous at its joint.
  EXPECT_LT(curveFor(CurveKind::easeInBack).transform(0.2), 0);
  EXPECT_GT(curveFor(CurveKind::easeOutBack).transform(0.8), 1);
  const Curve& e = curveFor(CurveKind::easeInOutCubicEmphasized);
  // The joint lies at t = 1/6, so 0.16666 and 0.16667 fall on either side of it and a jump there
  // would show.
  EXPECT_NEAR(e.transform(0.16666), e.transform(0.16667), 1e-3);
  // Before its start an interval gives 0; inside, t is rescaled first: (0.75 - 0.5) / (1.0 - 0.5)
  // = 0.5.
  Interval interval(0.5, 1.0, curveFor(CurveKind::linear));
  EXPECT_EQ(interval.transform(0.25), 0);
  EXPECT_DOUBLE_EQ(interval.transform(0.75), 0.5);
  EXPECT_NEAR(FlippedCurve(curveFor(CurveKind::easeIn)).transform(0.3), 1 - curveFor(CurveKind::easeIn).transform(0.7), 1e-12);
}

TEST(Simulations, FrictionComesToRestWhereItsFormulaSays) {
  FrictionSimulation f(0.135, 100, 1000);
  // The velocity decays as 0.135 to the power t, and its integral to infinity is -v / ln(drag). As
  // ln 0.135 is about -2.0025, the body travels about 499.4 and rests near 599.4, which puts 300
  // within reach.
  const double rest = 100 - 1000 / std::log(0.135);
  EXPECT_NEAR(f.finalX(), rest, 1e-9);
  EXPECT_NEAR(f.x(30), rest, 1e-3);
  EXPECT_FALSE(f.isDone(0));
  EXPECT_TRUE(f.isDone(30));
  EXPECT_NEAR(f.x(f.timeAtX(300)), 300, 1e-9);
  EXPECT_TRUE(std::isinf(f.timeAtX(rest + 1)));  // never gets that far
  // A drag above 1 would make the velocity grow and leave no resting place, so it must be refused.
  EXPECT_THROW(FrictionSimulation(1.5, 0, 1), std::invalid_argument);
}

TEST(Simulations, SpringsOfEveryDampingSettleAtTheirEnd) {
  // With mass 1 and stiffness 100, critical damping is 2 * sqrt(100) = 20, so the ratios 1, 2 and
  // 0.3 stand for dampings of 20, 40 and 6.
  const SpringDescription springs[] = {
      SpringDescription::withDampingRatio(1, 100, 1.0),  // critical
      SpringDescription::withDampingRatio(1, 100, 2.0),  // over
      SpringDescription::withDampingRatio(1, 100, 0.3),  // under: overshoots
  };
  for (const SpringDescription& s : springs) {
    SCOPED_TRACE(s.damping);
    SpringSimulation sim(s, 0, 100, 0);
    EXPECT_NEAR(sim.x(0), 0, 1e-9);
    EXPECT_NEAR(sim.dx(0), 0, 1e-9);
    EXPECT_NEAR(sim.x(10), 100, 1e-3);
    EXPECT_TRUE(sim.isDone(10));
    EXPECT_FALSE(sim.isDone(0.05));
    // The velocity is the slope of the position.
    EXPECT_NEAR(sim.dx(0.1), (sim.x(0.1 + 1e-6) - sim.x(0.1 - 1e-6)) / 2e-6, 1e-3);
  }
  SpringSimulation under(springs[2], 0, 100, 0);
  double peak = 0;
  // The first overshoot comes at about 0.33 s and reaches about 137, well inside the two seconds
  // sampled.
  for (double t = 0; t < 2; t += 0.01) peak = std::max(peak, under.x(t));
  EXPECT_GT(peak, 100);
}

// The member order matters: the loop refers to the clock and the scheduler to the loop, so each
// must be built after, and destroyed before, the one it uses.
struct ClockScene {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  Scheduler scheduler{&loop};
  void frames(int n) {
    for (int i = 0; i < n; ++i) clock.advance(std::chrono::milliseconds(16));
  }
};

TEST(AnimationController, RunsForwardAndBackOnTheTickerWithStatuses) {
  ClockScene s;
  AnimationController c(s.scheduler, std::chrono::milliseconds(160));
  std::vector<AnimationStatus> statuses;
  c.onStatusChanged = [&](AnimationStatus st) { statuses.push_back(st); };
  int changes = 0;
  auto handle = c.addListener([&] { ++changes; });
  c.forward();
  // Six frames are 96 ms of 160, about 0.6 of the way. The wide bounds leave room for a first tick
  // that merely starts the timing.
  s.frames(6);
  EXPECT_GT(c.value(), 0.3);
  EXPECT_LT(c.value(), 0.8);
  s.frames(10);
  EXPECT_EQ(c.value(), 1.0);
  EXPECT_FALSE(c.isAnimating());
  EXPECT_GT(changes, 5);
  c.reverse();
  s.frames(12);
  EXPECT_EQ(c.value(), 0.0);
  EXPECT_EQ(statuses, (std::vector<AnimationStatus>{AnimationStatus::forward, AnimationStatus::completed,
                                                    AnimationStatus::reverse, AnimationStatus::dismissed}));
  // Half the range takes half the duration.
  c.animateTo(0.5);
  // From 0 to 0.5 takes 80 ms, so 48 ms falls short of the target and 96 ms is past it.
  s.frames(3);
  EXPECT_LT(c.value(), 0.5);
  s.frames(3);
  EXPECT_EQ(c.value(), 0.5);
  EXPECT_FALSE(c.isAnimating());
  c.setValue(7);  // clamped
  EXPECT_EQ(c.value(), 1.0);
}

TEST(AnimationController, RepeatsWithReverseAndFollowsASimulation) {
  ClockScene s;
  AnimationController c(s.scheduler, std::chrono::milliseconds(100));
  c.repeat(true);
  double maxSeen = 0;
  bool cameBack = false;
  // Twenty frames are 320 ms, or three legs of 100 ms and part of a fourth. `maxSeen` remembers
  // the peak, so a low value counts as coming back only after a high one.
  for (int i = 0; i < 20; ++i) {
    s.frames(1);
    maxSeen = std::max(maxSeen, c.value());
    if (maxSeen > 0.9 && c.value() < 0.3) cameBack = true;
  }
  EXPECT_TRUE(c.isAnimating());
  EXPECT_TRUE(cameBack);
  c.stop();
  EXPECT_FALSE(c.isAnimating());

  // The range of 0 to 1000 leaves room for the spring's target of 500, which the default upper
  // bound of 1 would cut off. The controller must stop when the simulation is done, though no
  // bound is reached.
  AnimationController free(s.scheduler, std::chrono::milliseconds(100), 0, 1000);
  free.animateWith(std::make_unique<SpringSimulation>(SpringDescription::withDampingRatio(1, 200), 0, 500, 0));
  s.frames(200);
  EXPECT_NEAR(free.value(), 500, 0.01);
  EXPECT_FALSE(free.isAnimating());
  Tween<double> tween{10, 20};
  EXPECT_DOUBLE_EQ(tween.transform(0.25), 12.5);
  CurvedAnimation curved(free, curveFor(CurveKind::easeIn));
  // The curve works on fractions, so the value is divided by the range, transformed and scaled
  // back up by 1000.
  EXPECT_NEAR(curved.value(), 1000 * curveFor(CurveKind::easeIn).transform(free.value() / 1000), 1e-9);
}

}  // namespace
}  // namespace quillon
