/*
 * Checks the sizes that Material and Cupertino controls take when laid out in a headless window,
 * and the calendar arithmetic behind the date picker. The layout tests share a fixture: show()
 * mounts a view under a light theme, and rectOf() then finds views by type in the mounted tree and
 * reads their boxes in global coordinates. Views of one type are told apart by tree order, so the
 * order in each ViewList matters. The calendar and picker range tests call their functions
 * directly and mount nothing.
 */
#include <gtest/gtest.h>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/cupertino/cupertino_activity_indicator.h"
#include "quillon/cupertino/cupertino_date_picker.h"
#include "quillon/cupertino/cupertino_list_tile.h"
#include "quillon/cupertino/cupertino_picker.h"
#include "quillon/cupertino/local_date_time.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/chip.h"
#include "quillon/material/data_table.h"
#include "quillon/material/list_tile.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

using testing::elementsOf;
using testing::globalRect;

class ControlViewsTest : public ::testing::Test {
 protected:
  // The loop takes the clock and the binding takes the loop, so this declaration order has to
  // stay.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  WidgetsQuillonBinding binding{&loop};
  HeadlessHost host{{400, 600}};
  Element& root() { return *binding.rootElement(host.viewId()); }
  // Shown top-left at the standard density, so sizes are the plain ones.
  void show(ViewRef view) {
    // Align lets the view be smaller than the 400 by 600 window; the data table, for one, measures
    // 203 high.
    ThemeData theme = ThemeData::light();
    theme.visualDensity = VisualDensity::standard();
    host.render(makeView<Theme>(theme, makeView<Align>(Alignment::topLeft(), view)));
  }
  template <class V>
  Rect rectOf(std::size_t i = 0) {
    // show() must come first, and at() throws when fewer than i + 1 such views are mounted.
    return globalRect(*elementsOf<V>(root()).at(i));
  }
};

namespace control_views_test {
ViewRef text(const std::string& s) { return makeView<Text>(s); }
}  // namespace control_views_test
using control_views_test::text;

TEST_F(ControlViewsTest, ListTilesAreOneTwoOrThreeLinesTall) {
  auto one = std::make_shared<ListTile>();
  one->title = text("One");
  auto two = std::make_shared<ListTile>();
  two->title = text("Two");
  two->subtitle = text("Sub");
  auto three = std::make_shared<ListTile>();
  three->title = text("Three");
  three->subtitle = text("Sub");
  three->isThreeLine = true;
  auto dense = std::make_shared<ListTile>();
  dense->title = text("Dense");
  dense->dense = true;
  show(makeView<SizedBox>(300.0, std::nullopt, makeView<Column>(ViewList{one, two, three, dense})));
  // In the order of the ViewList: one line, two, three, then a dense single line.
  const double heights[] = {56, 72, 88, 48};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rectOf<ListTile>(i).height(), heights[i]) << i;
    EXPECT_EQ(rectOf<ListTile>(i).width(), 300.0);
  }
}

TEST_F(ControlViewsTest, ChipsAndIosRowsKeepTheirLeastHeights) {
  auto chip = std::make_shared<FilterChip>(text("Filter"));
  auto row = std::make_shared<CupertinoListTile>(text("Row"));
  auto withSubtitle = std::make_shared<CupertinoListTile>(text("Row"));
  withSubtitle->subtitle = text("Sub");
  auto spinner = std::make_shared<CupertinoActivityIndicator>();
  spinner->radius = 7;
  show(makeView<SizedBox>(
      300.0, std::nullopt,
      makeView<Column>(ViewList{makeView<Align>(Alignment::topLeft(), chip), row, withSubtitle, spinner})));
  // The view put in is a FilterChip, yet it is looked up as Chip.
  EXPECT_EQ(rectOf<Chip>().height(), 32.0);
  EXPECT_GT(rectOf<Chip>().width(), 40.0);
  EXPECT_EQ(rectOf<CupertinoListTile>(0).height(), 44.0);
  EXPECT_GE(rectOf<CupertinoListTile>(1).height(), 55.0);
  // The box is twice the radius each way: 7 gives 14.
  EXPECT_EQ(rectOf<CupertinoActivityIndicator>().size(), (Size{14, 14}));
}

TEST_F(ControlViewsTest, ADataTableStacksItsRowsUnderTheHeading) {
  std::vector<DataColumn> columns{{text("Name")}, {text("Qty"), std::nullopt, true}};
  std::vector<DataRow> rows(3);
  for (DataRow& r : rows) r.cells = {{text("apple")}, {text("3")}};
  auto table = std::make_shared<DataTable>(columns, rows);
  show(table);
  // 56 for the heading and 49 for each of three rows make 203.
  EXPECT_EQ(rectOf<DataTable>().height(), 56.0 + 3 * (1.0 + 48.0));
}

TEST_F(ControlViewsTest, APickerFillsItsHeightOrTakesTheDefault) {
  auto sized = std::make_shared<CupertinoPicker>(32.0, ViewList{text("a"), text("b")});
  auto unbounded = std::make_shared<CupertinoPicker>(32.0, ViewList{text("a")});
  show(makeView<SizedBox>(
      200.0, std::nullopt,
      makeView<Column>(ViewList{makeView<SizedBox>(std::nullopt, 120.0, sized), unbounded})));
  // The first picker is held to 120 by its own SizedBox. The second sits directly in the Column,
  // which sets no height, so it falls back to the default.
  EXPECT_EQ(rectOf<CupertinoPicker>(0).height(), 120.0);
  EXPECT_EQ(rectOf<CupertinoPicker>(1).height(), CupertinoPicker::kDefaultHeight);
}

TEST(LocalDateTimeCalendar, CivilDaysRoundTripAndMonthsHaveTheirLengths) {
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(daysFromCivil(2000, 3, 1), 11017);
  // Covers both sides of the epoch: -719468 is 1 March of year 0, 59 is 1 March 1970 and 11016 is
  // the leap day just before the 11017 above.
  for (std::int64_t days : {-719468LL, -1LL, 0LL, 59LL, 11016LL, 100000000LL}) {
    std::int64_t y = 0;
    int m = 0, d = 0;
    civilFromDays(days, y, m, d);
    EXPECT_EQ(daysFromCivil(y, m, d), days) << days;
  }
  // The century rule decides here: 1900 divides by 100 but not by 400, so it is no leap year,
  // while 2000 is.
  EXPECT_EQ(daysInMonth(2024, 2), 29);
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(2023, 4), 30);
  const LocalDateTime noon = LocalDateTime::fromMillisecondsSinceEpoch(
      LocalDateTime{2024, 2, 29, 12, 30, 0, 250}.millisecondsSinceEpoch());
  EXPECT_EQ(noon, (LocalDateTime{2024, 2, 29, 12, 30, 0, 250})) << "local time round trip";
  // One millisecond before the epoch is 999 into the previous second; truncation would give -1.
  EXPECT_EQ(LocalDateTime::fromMillisecondsSinceEpoch(-1).millisecond, 999)
      << "milliseconds round towards minus infinity";
}

TEST(DatePickerRange, YearsStayFiniteAndCrossedBoundsTakeNoInput) {
  CupertinoDatePicker picker;
  EXPECT_EQ(picker.effectiveMinimumYear(), 1);
  EXPECT_EQ(picker.effectiveMaximumYear(), 275759) << "no maximum: the last year a date can name";
  picker.minimumYear = -10'000'000;
  EXPECT_EQ(picker.effectiveMinimumYear(), -271820);
  picker.minimumYear = 2030;
  picker.maximumYear = 2020;
  // A minimum of 2030 above a maximum of 2020 leaves no year to pick.
  EXPECT_FALSE(picker.takesInput());
}

}  // namespace
}  // namespace quillon
