/*
 * Checks the value types for geometry, matrices, colours and keys with small hand-worked numbers,
 * and the notifiers with counting listeners. The tests share no state, and each builds its own
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/foundation/key.h"
#include "quillon/foundation/matrix4.h"

using namespace quillon;

TEST(Geometry, RectOperations) {
  // Made from left, top, width and height: right is 10 + 30 = 40, bottom is 20 + 40 = 60, and the
  // centre is (10 + 15, 20 + 20).
  const Rect r = Rect::fromLTWH(10, 20, 30, 40);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.bottom, 60);
  EXPECT_EQ(r.center(), Offset(25, 40));
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_FALSE(r.contains({40, 20}));  // right edge is outside
  // The overlap takes the larger left and top and the smaller right and bottom: 30, 20, 40, 30.
  EXPECT_EQ(r.intersect(Rect::fromLTRB(30, 0, 100, 30)), Rect::fromLTRB(30, 20, 40, 30));
  // The points may be any two opposite corners; the smaller coordinates become left and top.
  EXPECT_EQ(Rect::fromPoints({30, 5}, {10, 25}), Rect::fromLTRB(10, 5, 30, 25));
}

TEST(Geometry, RRectContainsHonoursCorners) {
  const RRect rr = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 100, 100), Radius::circular(20));
  EXPECT_TRUE(rr.contains({50, 50}));
  // The corner circle has its centre at (20, 20) and radius 20. (1, 1) is about 26.9 away and so
  // outside, while (20, 1) is 19 away and inside.
  EXPECT_FALSE(rr.contains({1, 1}));
  EXPECT_TRUE(rr.contains({20, 1}));
  // Radii larger than the box are scaled down.
  const RRect big = RRect::fromRectAndRadius(Rect::fromLTWH(0, 0, 10, 10), Radius::circular(50)).scaleRadii();
  // Two radii of 50 need 100 on a side of 10, so they shrink by 0.1 to 5.
  EXPECT_DOUBLE_EQ(big.topLeft.x, 5);
}

TEST(Matrix4, ComposeInvertAndTransform) {
  Matrix4 m = Matrix4::translation(10, 20);
  // The scale applies to a point before the translation already there: (1, 1) becomes (2, 3), then
  // (12, 23).
  m.scale(2, 3);
  EXPECT_EQ(m.transformPoint({1, 1}), Offset(12, 23));
  auto inv = m.inverted();
  ASSERT_TRUE(inv);
  const Offset back = inv->transformPoint({12, 23});
  EXPECT_NEAR(back.dx, 1, 1e-9);
  EXPECT_NEAR(back.dy, 1, 1e-9);
  // A zero scale flattens the x axis and cannot be undone, so there is no inverse.
  EXPECT_FALSE(Matrix4::scaling(0, 1).inverted());
  const Offset rotated = Matrix4::rotationZ(M_PI / 2).transformPoint({1, 0});
  EXPECT_NEAR(rotated.dx, 0, 1e-9);
  EXPECT_NEAR(rotated.dy, 1, 1e-9);
  EXPECT_TRUE(Matrix4().is2dAffine());
  EXPECT_FALSE(Matrix4::rotationY(0.3).is2dAffine());
}

TEST(Color, ChannelsOpacityAndLuminance) {
  const Color c(0x80FF4020);
  EXPECT_EQ(c.alpha(), 0x80);
  EXPECT_EQ(c.red(), 0xFF);
  EXPECT_EQ(c.green(), 0x40);
  EXPECT_EQ(c.blue(), 0x20);
  EXPECT_EQ(c.withOpacity(1.0).alpha(), 255);
  EXPECT_DOUBLE_EQ(colors::white.computeLuminance(), 1.0);
  EXPECT_DOUBLE_EQ(colors::black.computeLuminance(), 0.0);
  // Halfway is 127.5 for each channel, which rounds up to 0x80.
  EXPECT_EQ(Color::lerp(colors::black, colors::white, 0.5), Color(0xFF808080));
  EXPECT_EQ(Color(0x80FFFFFF).alphaBlendOver(colors::black), Color(0xFF808080));
}

TEST(Keys, ValueKeyEqualityByTypeAndValue) {
  EXPECT_TRUE(keysEqual(makeValueKey(std::string("a")), makeValueKey(std::string("a"))));
  EXPECT_FALSE(keysEqual(makeValueKey(std::string("a")), makeValueKey(std::string("A"))));
  // Equal numbers, but int and long are different types, so the keys differ.
  EXPECT_FALSE(keysEqual(makeValueKey(1), makeValueKey(1L)));
  auto u = std::make_shared<UniqueKey>();
  EXPECT_TRUE(keysEqual(u, u));
  EXPECT_FALSE(keysEqual(u, std::make_shared<UniqueKey>()));
}

TEST(ChangeNotifier, HandlesRemoveListenersAndSurviveRemovalDuringNotify) {
  ChangeNotifier n;
  int a = 0, b = 0;
  // Declared before the first listener so that its callback can capture the handle, which is
  // filled in afterwards.
  ListenerHandle hb;
  ListenerHandle ha = n.addListener([&] {
    ++a;
    hb.reset();  // removing a later listener skips it in this round
  });
  hb = n.addListener([&] { ++b; });
  n.notifyListeners();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  ha.reset();
  n.notifyListeners();
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(n.hasListeners());
}

TEST(ChangeNotifier, HandleOutlivingNotifierIsHarmless) {
  ListenerHandle h;
  {
    ChangeNotifier n;
    h = n.addListener([] {});
    EXPECT_TRUE(h.active());
  }
  // The handle has to notice that its notifier died first; resetting it then does nothing.
  EXPECT_FALSE(h.active());
  h.reset();
}

TEST(ValueNotifier, NotifiesOnlyOnChange) {
  ValueNotifier<int> v(1);
  int calls = 0;
  auto h = v.addListener([&] { ++calls; });
  // Equal to the current value, so no call is made; only the change to 2 counts.
  v.setValue(1);
  v.setValue(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(v.value(), 2);
}
