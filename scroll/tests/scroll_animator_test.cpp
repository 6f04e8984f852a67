/*
 * Tests the scroll and selector animators on a scheduler whose frames are pumped by hand, so every
 * position follows from the frame times given. The first frame after a start sets time zero, and
 * later frames are measured from it. Trace lines are caught in the rig, which lets the tests
 * compare the text as well as the offsets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "quillon/foundation/debug_print.h"
#include "quillon/scheduler/scheduler.h"
#include "scroll/animation/scroll_animator.h"
#include "scroll/animation/selector_animator.h"

namespace tovik::scroll {
namespace animator_test {

// Declare the rig before the animator in each test: the animator uses its scheduler, holder and
// ticker factory, so the rig has to be destroyed last. The debug sink is global and captures this,
// which is why the destructor puts the previous one back.
struct AnimatorRig {
  quillon::Scheduler scheduler;
  ScrollStateHolder holder{1000, true, 0};
  int notifications = 0;
  std::vector<std::string> lines;
  TickerFactory tickers = [this](quillon::Ticker::TickCallback cb) {
    return std::make_unique<quillon::Ticker>(scheduler, std::move(cb));
  };
  quillon::DebugPrintSink previous =
      quillon::setDebugPrintSink([this](const std::string& line) { lines.push_back(line); });
  ~AnimatorRig() { quillon::setDebugPrintSink(std::move(previous)); }
  void frameAt(int ms) { scheduler.pumpFrame(std::chrono::milliseconds(ms)); }
};

// A linear curve makes the expected offset proportional to elapsed time.
AnimationConfig linearOver(int ms) {
  return CurvedAnimationConfig{&quillon::curveFor(quillon::CurveKind::linear), Milliseconds(ms)};
}

}  // namespace animator_test

using animator_test::AnimatorRig;
using animator_test::linearOver;

TEST(ScrollAnimatorTest, ShortMovesJumpAndTraceLinesHaveOneDecimal) {
  AnimatorRig rig;
  ScrollAnimator a(linearOver(300), [&] { ++rig.notifications; }, rig.holder, rig.tickers);
  a.animateTo(0.3);
  EXPECT_FALSE(a.isAnimating());
  EXPECT_EQ(rig.notifications, 1);
  ASSERT_EQ(rig.lines.size(), 2u);
  EXPECT_EQ(rig.lines[0], "[ANIM] animateTo(0.3) clamped=0.3 from=0.0 dist=0.3");
  EXPECT_EQ(rig.lines[1], "[ANIM] jumpTo(0.3) from=0.0 wasAnimating=false");
  // The target is clamped to the holder's maximum of 1000.
  a.animateTo(5000);
  EXPECT_EQ(a.targetOffset(), 1000);
}

TEST(ScrollAnimatorTest, RetargetKeepsTheRemainingShareOfTheDuration) {
  AnimatorRig rig;
  ScrollAnimator a(linearOver(300), [&] { ++rig.notifications; }, rig.holder, rig.tickers);
  rig.holder.maxOffset = 5000;
  a.animateTo(1000);
  // This frame is time zero; the one at 1150 is 150 of 300 ms in, hence half of 1000.
  rig.frameAt(1000);
  rig.frameAt(1150);
  EXPECT_NEAR(a.currentOffset(), 500, 1e-6);
  a.retarget(1200);  // 700 of 1000 left: 210 ms
  // 105 ms after the retarget is half of the 210 ms, so the offset is 850.
  rig.frameAt(1255);
  EXPECT_NEAR(a.currentOffset(), 500 + 700 * (105.0 / 210.0), 1e-6);
  rig.frameAt(1360);
  EXPECT_NEAR(a.currentOffset(), 1200, 1e-9);
  EXPECT_FALSE(a.isAnimating());

  a.animateTo(0);
  rig.frameAt(2000);
  // After 290 of 300 ms the run from 1200 to 0 stands at 40, so the retarget to 1100 has 1060 px
  // to go. It still ends within 300 ms, at 2590.
  rig.frameAt(2290);
  a.retarget(-10);  // clamped to 0, the current target
  EXPECT_EQ(rig.lines.back(), "[ANIM] retarget(-10.0) SKIP \u2014 same as current target 0.0");
  a.retarget(1100);  // nearly the whole way again: never longer than the base
  rig.frameAt(2590);
  EXPECT_NEAR(a.currentOffset(), 1100, 1e-9);
}

TEST(ScrollAnimatorTest, FlingsStopAtTheEdgeAndSmallFlingsDoNothing) {
  AnimatorRig rig;
  ScrollAnimator a(linearOver(300), [] {}, rig.holder, rig.tickers);
  a.syncOffset(100);
  a.fling(0.5);
  EXPECT_FALSE(a.isAnimating());
  // A negative velocity heads for the start. At 5000 px/s the 100 px take only a few 16 ms frames,
  // and the run must end exactly on the edge; the cap of 100 frames keeps a failing run from
  // looping forever.
  a.fling(-5000);
  ASSERT_TRUE(a.isAnimating());
  int frames = 0;
  for (int ms = 0; a.isAnimating() && frames < 100; ms += 16, ++frames) rig.frameAt(ms);
  EXPECT_EQ(a.currentOffset(), 0);
  EXPECT_EQ(a.velocity(), 0);
  EXPECT_LT(frames, 10);
}

TEST(ScrollAnimatorTest, SnapBackSpringsIntoBoundsWithTheClampSuspended) {
  AnimatorRig rig;
  rig.holder.maxOffset = 500;
  ScrollAnimator a(linearOver(300), [] {}, rig.holder, rig.tickers);
  a.syncOffsetUnclamped(-80);
  a.snapBackToBounds();
  EXPECT_TRUE(a.unclamped());
  rig.frameAt(0);
  // One 16 ms step must move the offset towards 0 without reaching it, which tells a spring from a
  // jump.
  rig.frameAt(16);
  EXPECT_LT(a.currentOffset(), 0);
  EXPECT_GT(a.currentOffset(), -80);
  for (int ms = 32; a.isAnimating() && ms < 5000; ms += 16) rig.frameAt(ms);
  EXPECT_EQ(a.currentOffset(), 0);
  EXPECT_FALSE(a.unclamped());
}

TEST(ScrollAnimatorTest, CorrectShiftsTheRunningMotion) {
  AnimatorRig rig;
  ScrollAnimator a(linearOver(300), [] {}, rig.holder, rig.tickers);
  a.animateTo(200);
  rig.frameAt(0);
  rig.frameAt(150);
  // Halfway, the offset is 100 and the target 200; both move by 40. The duration is untouched, so
  // the run still ends at 300 ms.
  a.correct(40);
  EXPECT_NEAR(a.currentOffset(), 140, 1e-9);
  EXPECT_EQ(a.targetOffset(), 240);
  rig.frameAt(300);
  EXPECT_NEAR(a.currentOffset(), 240, 1e-9);
  // A correction this small leaves the offset where it is.
  a.correct(0.4);
  EXPECT_NEAR(a.currentOffset(), 240, 1e-9);
}

TEST(ScrollAnimatorTest, ACurveTurnedSpringMidRunContinuesAsASpring) {
  AnimatorRig rig;
  ScrollAnimator a(linearOver(300), [] {}, rig.holder, rig.tickers);
  a.animateTo(400);
  rig.frameAt(0);
  rig.frameAt(100);
  const double mid = a.currentOffset();
  a.config = SpringAnimationConfig{};
  // The linear curve would have moved about 21 px in these 16 ms (400 * 16 / 300), so the
  // tolerance of 1 px shows that the spring has taken over.
  rig.frameAt(116);
  EXPECT_NEAR(a.currentOffset(), mid, 1.0);  // starts where it was, at its speed
  for (int ms = 132; a.isAnimating() && ms < 10000; ms += 16) rig.frameAt(ms);
  EXPECT_NEAR(a.currentOffset(), 400, 1e-9);
}

TEST(SelectorAnimatorTest, SpringRunsOverTheDistanceInAStraightLine) {
  AnimatorRig rig;
  std::vector<quillon::Offset> pushed;
  SelectorAnimator s(SpringAnimationConfig{}, [&](quillon::Offset o) { pushed.push_back(o); }, rig.tickers);
  s.animateTo({300, 400});
  for (int ms = 0; s.isAnimating() && ms < 10000; ms += 16) rig.frameAt(ms);
  ASSERT_GT(pushed.size(), 3u);
  // The path from the origin to (300, 400) keeps dx to dy at 3 to 4, so both axes must share one
  // progress value; separate springs could drift off the line.
  for (const auto& p : pushed) EXPECT_NEAR(p.dy * 3, p.dx * 4, 1e-6);
  EXPECT_EQ(pushed.back(), (quillon::Offset{300, 400}));
  // A move of 0.2 px is applied at once, without a run.
  s.animateTo({300.2, 400});
  EXPECT_FALSE(s.isAnimating());
  EXPECT_EQ(s.current(), (quillon::Offset{300.2, 400}));
}

}  // namespace tovik::scroll
