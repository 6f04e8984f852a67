/*
 * Runs a table of wheel movements through wheelDelta and checks distance and device kind. One step
 * is 40 units, with the vertical sign flipped and the horizontal one kept.
 */
#include "quillon/embedding/wheel_delta.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(WheelDelta, WholeStepsAreAMouseAndFractionsATrackpad) {
  struct Case {
    float x, y;
    double dx, dy;
    PointerDeviceKind kind;
  };
  // In the last row one fractional axis makes the whole event a trackpad's.
  for (const Case& c : {Case{0, 1, 0, -40, PointerDeviceKind::mouse}, Case{-2, 0, -80, 0, PointerDeviceKind::mouse},
                        Case{0, 0.25f, 0, -10, PointerDeviceKind::trackpad},
                        Case{1.5f, -1, 60, 40, PointerDeviceKind::trackpad}}) {
    const WheelDelta delta = wheelDelta(0, 0, c.x, c.y);
    EXPECT_DOUBLE_EQ(delta.x, c.dx) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(delta.y, c.dy) << c.x << "," << c.y;
    EXPECT_EQ(delta.kind, c.kind) << c.x << "," << c.y;
  }
  // With zero fractional values the whole steps count: -3 * -40 = 120.
  const WheelDelta stepsOnly = wheelDelta(0, -3, 0, 0);
  EXPECT_DOUBLE_EQ(stepsOnly.y, 120);
  EXPECT_EQ(stepsOnly.kind, PointerDeviceKind::mouse);
}

}  // namespace
}  // namespace quillon
