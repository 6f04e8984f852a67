/*
 * Checks how raw pointer and key input is turned into the events a guest receives. Each test calls
 * a conversion function directly with plain values and reads single fields of the returned events
 * through `field`. No host, plug-in or guest process takes part, so a failure here points at the
 * conversion itself. An empty list is the expected answer for input that has nothing to send.
 */
#include "native/guesthost/input/guest_input.h"

#include <gtest/gtest.h>

namespace tovik::guesthost {
namespace guest_input_test {

// A missing key gives a default value, so the test fails as a plain mismatch instead of
// dereferencing null. That value is static because a reference to it leaves the function.
const quillon::EncodableValue& field(const quillon::EncodableValue& event, const char* key) {
  static const quillon::EncodableValue none;
  const quillon::EncodableValue* value = event.find(key);
  return value ? *value : none;
}

TEST(GuestInput, WheelScrollsBecomeDeltas) {
  struct Case {
    double scroll;
    std::optional<int16_t> delta;
  };
  // The sign flips and the size grows by 1.2, so 100 becomes -120 and -50 becomes 60. A scroll of
  // 0.3 scales to just -0.36 but must still give -1, or slow scrolling would be lost in rounding.
  for (const Case c : {Case{100, -120}, Case{-50, 60}, Case{0.3, -1}, Case{-0.3, 1}, Case{0, std::nullopt}}) {
    EXPECT_EQ(wheelDelta(c.scroll), c.delta) << c.scroll;
  }
  EXPECT_TRUE(pointerInputEvents("wheel", 1, 2, 0, 0).empty());
  const auto events = pointerInputEvents("wheel", 1, 2, 0, 100);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(field(events[0], "wheelDelta"), quillon::EncodableValue(int32_t(-120)));
}

TEST(GuestInput, TheButtonMeantByAPressOrRelease) {
  struct Case {
    const char* kind;
    int32_t buttons;
    const char* button;
    int32_t held;
  };
  // Bits 1, 2 and 4 stand for primary, secondary and middle. A press with 6 names the secondary
  // button and keeps both bits held, while a press with 0 counts as primary and sets bit 1. A
  // release with 3 names the secondary button and takes its bit away, leaving 1.
  for (const Case c : {Case{"down", 2, "secondary", 2}, Case{"down", 6, "secondary", 6}, Case{"down", 4, "middle", 4},
                       Case{"down", 0, "primary", 1}, Case{"up", 0, "primary", 0}, Case{"up", 3, "secondary", 1}}) {
    const auto events = pointerInputEvents(c.kind, 10, 20, c.buttons, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(field(events[0], "button"), quillon::EncodableValue(c.button)) << c.kind << c.buttons;
    EXPECT_EQ(field(events[0], "buttons"), quillon::EncodableValue(c.held)) << c.kind << c.buttons;
    EXPECT_EQ(field(events[0], "x"), quillon::EncodableValue(int32_t(10)));
  }
}

TEST(GuestInput, EnterMovesAndOnlyExitLeaves) {
  const auto enter = pointerInputEvents("enter", -3, 4, 0, 0);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(field(enter[0], "kind"), quillon::EncodableValue("move"));
  EXPECT_EQ(field(enter[0], "x"), quillon::EncodableValue(int32_t(-3)));
  const auto exit = pointerInputEvents("exit", 0, 0, 0, 0);
  ASSERT_EQ(exit.size(), 1u);
  EXPECT_EQ(field(exit[0], "kind"), quillon::EncodableValue("exit"));
  EXPECT_TRUE(pointerInputEvents("hover", 0, 0, 0, 0).empty());
}

TEST(GuestInput, KeysSendCharactersOnPressAndKeyCodesBothWays) {
  const auto accent = keyInputEvents("down", 0, "\xC3\xA9");
  ASSERT_EQ(accent.size(), 1u);
  EXPECT_EQ(field(accent[0], "character"), quillon::EncodableValue(int32_t(0xE9)));
  EXPECT_TRUE(keyInputEvents("up", 0, "\xC3\xA9").empty());

  // A character beyond U+FFFF goes out as two UTF-16 units in order. For U+1F600 the offset is
  // 0xF600, whose upper ten bits give 0xD800 + 0x3D and lower ten 0xDC00 + 0x200.
  const auto emoji = keyInputEvents("down", 0, "\xF0\x9F\x98\x80");
  ASSERT_EQ(emoji.size(), 2u);
  EXPECT_EQ(field(emoji[0], "character"), quillon::EncodableValue(int32_t(0xD83D)));
  EXPECT_EQ(field(emoji[1], "character"), quillon::EncodableValue(int32_t(0xDE00)));

  for (const char* type : {"down", "up"}) {
    const auto arrow = keyInputEvents(type, 37, "");
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_EQ(field(arrow[0], "event"), quillon::EncodableValue(type));
    EXPECT_EQ(field(arrow[0], "virtualKey"), quillon::EncodableValue(int32_t(37)));
  }
  EXPECT_TRUE(keyInputEvents("down", 0, "").empty());
  EXPECT_TRUE(keyInputEvents("repeat", 65, "a").empty());
  // Text that is not UTF-8 counts as no character, so the key code goes instead.
  const auto broken = keyInputEvents("down", 65, "\xC3");
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(field(broken[0], "virtualKey"), quillon::EncodableValue(int32_t(65)));
}

}  // namespace guest_input_test
}  // namespace tovik::guesthost
