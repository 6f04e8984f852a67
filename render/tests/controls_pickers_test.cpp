/*
 * Checks the Cupertino pickers and the activity indicator as a document builds them, from
 * attributes to wheels to the values reported back. Date and timer pickers are tested through the
 * plain picker wheels inside them, numbered in tree order across the whole document, so adding a
 * picker shifts the indexes after it. A test drags a wheel with timed pointer events, lets it
 * settle and reads the variable its callback wrote. The item arithmetic is also tested by itself,
 * without a document.
 */
#include <gtest/gtest.h>

#include <string>

#include "quillon/cupertino/cupertino_activity_indicator.h"
#include "quillon/cupertino/cupertino_date_picker.h"
#include "quillon/cupertino/cupertino_picker.h"
#include "quillon/cupertino/cupertino_timer_picker.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/pickers/tovik_cupertino_picker_builders.h"
#include "render/tests/headless_document_fixture.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using quillon::testing::elementsOf;
using quillon::testing::globalRect;

class PickerElementsTest : public testing::HeadlessDocumentTest {
 protected:
  void show(const std::string& text) {
    HeadlessDocumentTest::show(text, {400, 500});
    host->pump();
  }
  void wait(std::chrono::milliseconds time) {
    // The clock moves first, so that work falling due in that time runs in the loop, and the
    // outcome is drawn last.
    clock.advance(time);
    loop.runUntilIdle();
    host->pump();
  }
  // Drags the wheel by `dy` in small steps, holds still, lets go and lets it settle.
  void dragWheel(std::size_t wheel, double dy) {
    const quillon::Rect r = globalRect(*elementsOf<quillon::CupertinoPicker>(rootElement()).at(wheel));
    quillon::Offset at = r.center();
    host->sendPointer(quillon::PointerChange::down, at);
    // Ten moves 16 ms apart resemble a finger at frame pace. A negative dy brings later items to
    // the middle, a positive one earlier items.
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
      wait(std::chrono::milliseconds(16));
      at.dy += dy / steps;
      host->sendPointer(quillon::PointerChange::move, at);
    }
    // The pause lets the speed of the drag die away, so the release snaps to an item instead of
    // flinging the wheel on. The wait after the release gives the snap time to end before a test
    // reads.
    wait(std::chrono::milliseconds(300));
    host->sendPointer(quillon::PointerChange::up, at);
    wait(std::chrono::milliseconds(400));
  }
  std::vector<const quillon::CupertinoPicker*> wheels() { return views<quillon::CupertinoPicker>(); }
  // The text nearest the wheel's middle.
  std::string middleText(std::size_t wheel) {
    const quillon::Rect r = globalRect(*elementsOf<quillon::CupertinoPicker>(rootElement()).at(wheel));
    std::string best;
    double distance = 1e9;
    for (quillon::Element* e : elementsOf<quillon::Text>(rootElement())) {
      const quillon::Rect t = globalRect(*e);
      // Texts of other wheels have their centres outside this rectangle and drop out here.
      if (!r.contains(t.center())) continue;
      const double d = std::abs(t.center().dy - r.center().dy);
      // Only a strictly nearer text replaces the best one, so of two equally near the first in the
      // tree stays. With no text inside the wheel the result is empty.
      if (d < distance) {
        distance = d;
        best = static_cast<const quillon::Text&>(e->view()).data;
      }
    }
    return best;
  }
};

TEST(PickerWheel, TheMiddleItemFollowsTheOffsetAndLoops) {
  // The offset is divided by the item extent: 47 / 32 is 1.47 and gives item 1, while 1000 / 32 is
  // about 31 and is held at the last index, 4. With looping the index wraps instead, so -1 gives 4
  // and 7 gives 7 - 5 = 2.
  EXPECT_EQ(quillon::cupertinoPickerItemAt(0, 32, 5, false), 0);
  EXPECT_EQ(quillon::cupertinoPickerItemAt(47, 32, 5, false), 1);
  EXPECT_EQ(quillon::cupertinoPickerItemAt(1000, 32, 5, false), 4) << "clamped without looping";
  EXPECT_EQ(quillon::cupertinoPickerItemAt(-32, 32, 5, true), 4) << "one before the first is the last";
  EXPECT_EQ(quillon::cupertinoPickerItemAt(32 * 7, 32, 5, true), 2);
  // The limit itself is still valid; one millisecond more is not.
  EXPECT_TRUE(tovikIsValidEpochMilliseconds(8'640'000'000'000'000LL));
  EXPECT_FALSE(tovikIsValidEpochMilliseconds(8'640'000'000'000'001LL));
}

TEST_F(PickerElementsTest, AWheelDraggedAndReleasedSnapsToAnItemAndWritesIt) {
  show(
      "Column @picked: -1\n"
      "  SizedBox width: 300 height: 216\n"
      "    CupertinoPicker itemExtent: 32 onSelectedItemChanged: (index){ picked = index }\n"
      "      Text \"a\"\n"
      "      Text \"b\"\n"
      "      Text \"c\"\n"
      "      Text \"d\"\n"
      "      Text \"e\"\n"
      "      Text \"overlay\" id: \"overlay\"\n"
      "  CupertinoPicker\n"
      "    Text \"no extent\"\n");
  ASSERT_EQ(wheels().size(), 1u) << "without itemExtent the picker builds to nothing";
  const quillon::CupertinoPicker& wheel = *wheels().at(0);
  EXPECT_EQ(wheel.children.size(), 2u + 3u) << "children with an id are no items";
  // The document sets neither attribute, so this and the squeeze are the values used by default.
  EXPECT_DOUBLE_EQ(wheel.diameterRatio, 1.07);
  EXPECT_DOUBLE_EQ(wheel.squeeze, 1.45);
  EXPECT_FALSE(wheel.looping);
  EXPECT_EQ(middleText(0), "a");

  // 60 pixels at the middle are nearly two items of 32: the wheel settles on "c".
  dragWheel(0, -60);
  EXPECT_TRUE(valueOf("picked") == TovikValue(std::int64_t{2}));
  EXPECT_EQ(middleText(0), "c");
  // 200 / 32 is more than six items, but only two lie before "c", so the drag runs past the start.
  dragWheel(0, 200);
  EXPECT_TRUE(valueOf("picked") == TovikValue(std::int64_t{0}))
      << "a wheel without looping stops at the first item";
  EXPECT_EQ(middleText(0), "a");
}

TEST_F(PickerElementsTest, ADatePickerOpensAtItsMillisecondsAndReportsThem) {
  show(
      "Column @chosen: -1\n"
      "  SizedBox width: 360 height: 216\n"
      "    CupertinoDatePicker initialDateTime: 0 onDateTimeChanged: (value){ chosen = value }\n"
      "  SizedBox width: 360 height: 100\n"
      "    CupertinoDatePicker mode: \"dateTime\" minimumYear: 2030 maximumYear: 2020\n"
      "  SizedBox width: 360 height: 100\n"
      "    CupertinoDatePicker mode: \"time\" use24hFormat: true\n");
  const auto pickers = views<quillon::CupertinoDatePicker>();
  ASSERT_EQ(pickers.size(), 3u);
  // The result depends on the time zone: where local time is behind UTC it is a day in December
  // 1969. The month and day expected below are therefore taken from it and not written as numbers.
  const quillon::LocalDateTime epoch = quillon::LocalDateTime::fromMillisecondsSinceEpoch(0);
  EXPECT_EQ(pickers[0]->initialDateTime, epoch) << "the epoch on the local clock";
  EXPECT_EQ(pickers[0]->mode, quillon::CupertinoDatePickerMode::date);
  EXPECT_EQ(pickers[1]->mode, quillon::CupertinoDatePickerMode::date) << "\"dateTime\" is no mode name";
  EXPECT_FALSE(pickers[1]->takesInput()) << "a minimum year past the maximum takes no input";
  EXPECT_EQ(pickers[2]->mode, quillon::CupertinoDatePickerMode::time);
  const auto all = wheels();
  // By this count all[3] is the first wheel of the second picker and all[6] the hour wheel of the
  // third.
  ASSERT_EQ(all.size(), 3u + 3u + 2u) << "month, day, year; month, day, year; hour and minute";
  EXPECT_EQ(all[0]->children.size(), 12u);
  // Months and days count from 1, wheel items from 0.
  EXPECT_EQ(all[0]->selectedItem, epoch.month - 1);
  EXPECT_EQ(all[1]->selectedItem, epoch.day - 1);
  EXPECT_FALSE(all[3]->enabled);
  EXPECT_EQ(all[6]->children.size(), 24u);

  // One day on: at the date picker's squeeze of 1.25 an item is 32 × 1.45 / 1.25 on the screen.
  dragWheel(1, -32 * 1.45 / 1.25);
  // Only the day wheel was moved, by about 37.1 pixels or one item, so the expected value is the
  // same local time one day later.
  quillon::LocalDateTime next = epoch;
  next.day += 1;
  EXPECT_TRUE(valueOf("chosen") == TovikValue(next.millisecondsSinceEpoch()));
}

TEST_F(PickerElementsTest, ATimerPickerShowsItsModeAndReportsWholeSeconds) {
  show(
      "Column @seconds: -1\n"
      "  SizedBox width: 360 height: 216\n"
      "    CupertinoTimerPicker initialTimerDuration: 90000 onTimerDurationChanged: (duration){ seconds = "
      "duration }\n"
      "  SizedBox width: 360 height: 100\n"
      "    CupertinoTimerPicker mode: \"hm\"\n"
      "  SizedBox width: 360 height: 100\n"
      "    CupertinoTimerPicker mode: \"other\"\n");
  const auto all = wheels();
  ASSERT_EQ(all.size(), 3u + 2u + 3u) << "hms, hm, and hms for any other text";
  EXPECT_EQ(all[0]->selectedItem, 0);
  EXPECT_EQ(all[1]->selectedItem, 1) << "90000 ms is 1 minute";
  EXPECT_EQ(all[2]->selectedItem, 30) << "and 30 seconds";
  // One item further turns 1:30 into 2:30, which is 2 × 60 + 30 = 150. The initial duration is
  // given in milliseconds, but the report is in seconds.
  dragWheel(1, -32);
  EXPECT_TRUE(valueOf("seconds") == TovikValue(std::int64_t{150}));
  // Thirty items back take the seconds wheel from 30 to 0. The minutes stay at the 2 set by the
  // drag before, so the order of the two drags matters.
  dragWheel(2, 30 * 32);
  EXPECT_TRUE(valueOf("seconds") == TovikValue(std::int64_t{120})) << "2 minutes";
}

TEST_F(PickerElementsTest, AnActivityIndicatorSpinsWithRadiusTenUnlessTold) {
  show(
      "Column\n"
      "  CupertinoActivityIndicator\n"
      "  CupertinoActivityIndicator animating: false radius: 4 color: \"#FFFF0000\"\n");
  const auto spinners = views<quillon::CupertinoActivityIndicator>();
  ASSERT_EQ(spinners.size(), 2u);
  EXPECT_TRUE(spinners[0]->animating);
  EXPECT_EQ(spinners[0]->radius, 10.0);
  // The side is twice the radius: the default of 10 gives 20, and a radius of 4 gives 8.
  EXPECT_EQ(rectOf<quillon::CupertinoActivityIndicator>(0).size(), (quillon::Size{20, 20}));
  EXPECT_EQ(rectOf<quillon::CupertinoActivityIndicator>(1).size(), (quillon::Size{8, 8}));
  EXPECT_EQ(spinners[1]->color, quillon::Color(0xFFFF0000));
  // The second indicator does not animate, so a difference between the two encoded frames comes
  // from the first.
  const std::vector<uint8_t> before = host->encodePng();
  wait(std::chrono::milliseconds(300));
  EXPECT_NE(host->encodePng(), before) << "the ticks turn";
}

}  // namespace
}  // namespace tovik::render
