/*
 * Builds a row of wheels from one stored date and time. The mode picks the wheels, and each
 * wheel's position is worked out from the stored value at every build. A turned wheel passes its
 * index to change() as an edit, which is applied to a copy, fitted to the length of the month,
 * stored and then reported to the owner. No wheel writes the stored value directly. The year
 * bounds come from the view, held to the years a date can name.
 */
#include "quillon/cupertino/cupertino_date_picker.h"

#include <algorithm>
#include <array>
#include <string>

#include "quillon/cupertino/cupertino_picker.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

// The years a date can name: those of the 100,000,000 days either side of the epoch.
constexpr std::int64_t kFirstYear = -271820;
// Day 100,000,000 after the epoch falls in September 275760, so 275759 is the last year that fits
// whole.
constexpr std::int64_t kLastYear = 275759;

constexpr std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by days since the epoch modulo 7, hence Thursday first: 1 January 1970 was a Thursday.
constexpr std::array<const char*, 7> kWeekdays{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

ViewRef label(std::string text) { return makeView<Text>(std::move(text)); }

class CupertinoDatePickerState : public StateOf<CupertinoDatePicker> {
 public:
  void initState() override {
    shown_ = view().initialDateTime.value_or(LocalDateTime::now());
    const CupertinoDatePicker& v = view();
    // std::clamp needs a lower bound that does not exceed the upper, so with crossed bounds the
    // year stays as given.
    if (v.takesInput())
      shown_.year = std::clamp(shown_.year, v.effectiveMinimumYear(), v.effectiveMaximumYear());
    // Runs after the year is settled, because the month's length depends on it: 29 February 2024
    // held to a maximum year of 2023 becomes 28 February.
    shown_.day = std::min(shown_.day, daysInMonth(shown_.year, shown_.month));
  }

  ViewRef build(BuildContext&) override {
    const CupertinoDatePicker& v = view();
    ViewList columns;
    switch (v.mode) {
      case CupertinoDatePickerMode::date:
        columns.push_back(column(monthWheel(), 3));
        columns.push_back(column(dayWheel(), 1));
        columns.push_back(column(yearWheel(), 2));
        break;
      case CupertinoDatePickerMode::time:
        addTimeWheels(columns);
        break;
      case CupertinoDatePickerMode::dateAndTime:
        columns.push_back(column(dateWheel(), 3));
        addTimeWheels(columns);
        break;
    }
    ViewRef row = makeView<Row>(std::move(columns));
    if (v.backgroundColor) row = makeView<ColoredBox>(*v.backgroundColor, row);
    return row;
  }

 private:
  static ViewRef column(ViewRef wheel, int flex) { return makeView<Expanded>(std::move(wheel), flex); }

  std::shared_ptr<CupertinoPicker> wheel(ViewList items, int selected, bool looping,
                                         std::function<void(int)> changed) {
    auto picker = std::make_shared<CupertinoPicker>(CupertinoDatePicker::kItemExtent, std::move(items));
    picker->looping = looping;
    picker->squeeze = 1.25;
    picker->selectedItem = selected;
    picker->enabled = view().takesInput();
    picker->onSelectedItemChanged = std::move(changed);
    return picker;
  }

  ViewRef monthWheel() {
    ViewList items;
    for (const char* name : kMonths) items.push_back(label(name));
    return wheel(std::move(items), shown_.month - 1, true,
                 [this](int index) { change([index](LocalDateTime& d) { d.month = index + 1; }); });
  }

  ViewRef dayWheel() {
    ViewList items;
    for (int day = 1; day <= daysInMonth(shown_.year, shown_.month); ++day)
      items.push_back(label(std::to_string(day)));
    return wheel(std::move(items), shown_.day - 1, true,
                 [this](int index) { change([index](LocalDateTime& d) { d.day = index + 1; }); });
  }

  ViewRef yearWheel() {
    const std::int64_t first = view().effectiveMinimumYear();
    // With crossed bounds the wheel still gets one item, the minimum year, so the count below is
    // at least 1.
    const std::int64_t last = std::max(first, view().effectiveMaximumYear());
    auto picker = wheel({}, static_cast<int>(shown_.year - first), false, [this, first](int index) {
      change([first, index](LocalDateTime& d) { d.year = first + index; });
    });
    // Labels are built on demand, as the widest range holds 547,580 years.
    picker->itemCount = static_cast<int>(last - first + 1);
    picker->itemBuilder = [first](int index) { return label(std::to_string(first + index)); };
    return picker;
  }

  // One item per day of the year range, "Mon Jan 5" for each.
  ViewRef dateWheel() {
    // Items count from 1 January of the first year: with a minimum year of 2024, index 31 is 1
    // February 2024.
    const std::int64_t first = daysFromCivil(view().effectiveMinimumYear(), 1, 1);
    const std::int64_t last =
        daysFromCivil(std::max(view().effectiveMinimumYear(), view().effectiveMaximumYear()), 12, 31);
    const std::int64_t shownDay = daysFromCivil(shown_.year, shown_.month, shown_.day);
    auto picker = wheel({}, static_cast<int>(shownDay - first), false, [this, first](int index) {
      change([first, index](LocalDateTime& d) { civilFromDays(first + index, d.year, d.month, d.day); });
    });
    // The widest range gives about 200 million days, which still fits a 32-bit int.
    picker->itemCount = static_cast<int>(last - first + 1);
    picker->itemBuilder = [first](int index) {
      std::int64_t year = 0;
      int month = 1, day = 1;
      const std::int64_t days = first + index;
      civilFromDays(days, year, month, day);
      // The remainder of a negative day count is negative in C++, so 7 is added and the remainder
      // taken again: day -1 gives -1, then 6, a Wednesday.
      const auto weekday = static_cast<std::size_t>(((days % 7) + 7) % 7);
      return label(std::string(kWeekdays[weekday]) + " " + kShortMonths[static_cast<std::size_t>(month - 1)] +
                   " " + std::to_string(day));
    };
    return picker;
  }

  void addTimeWheels(ViewList& columns) {
    const bool h24 = view().use24hFormat;
    ViewList hours;
    // The 12-hour wheel starts at 12, since hour 0 of either half of the day reads as 12.
    for (int h = 0; h < (h24 ? 24 : 12); ++h)
      hours.push_back(label(h24 ? twoDigits(h) : std::to_string(h == 0 ? 12 : h)));
    columns.push_back(column(wheel(std::move(hours), h24 ? shown_.hour : shown_.hour % 12, true,
                                   [this, h24](int index) {
                                     change([h24, index](LocalDateTime& d) {
                                       // The 12-hour wheel changes the hour within its half only:
                                       // at 15:00, index 5 gives 12 + 5 = 17.
                                       d.hour = h24 ? index : (d.hour >= 12 ? 12 : 0) + index;
                                     });
                                   }),
                             1));
    ViewList minutes;
    for (int m = 0; m < 60; ++m) minutes.push_back(label(twoDigits(m)));
    columns.push_back(
        column(wheel(std::move(minutes), shown_.minute, true,
                     [this](int index) { change([index](LocalDateTime& d) { d.minute = index; }); }),
               1));
    if (h24) return;
    columns.push_back(
        column(wheel({label("AM"), label("PM")}, shown_.hour >= 12 ? 1 : 0, false,
                     [this](int index) {
                       // Keeps the hour within the half and sets the half: hour 15 becomes 3 for
                       // AM, hour 0 becomes 12 for PM.
                       change([index](LocalDateTime& d) { d.hour = d.hour % 12 + (index == 1 ? 12 : 0); });
                     }),
               1));
  }

  void change(const std::function<void(LocalDateTime&)>& edit) {
    if (!mounted() || !view().takesInput()) return;
    // The edit works on a copy, so a turn that ends on the value already shown causes neither a
    // rebuild nor a report.
    LocalDateTime next = shown_;
    edit(next);
    // A day past the end of a shorter month moves to its last day.
    next.day = std::min(next.day, daysInMonth(next.year, next.month));
    if (next == shown_) return;
    // Stored before the report, so the owner hears of the value the wheels now hold.
    setState([&] { shown_ = next; });
    if (view().onDateTimeChanged) view().onDateTimeChanged(shown_);
  }

  LocalDateTime shown_;
};

}  // namespace

std::int64_t CupertinoDatePicker::effectiveMinimumYear() const {
  return std::clamp(minimumYear, kFirstYear, kLastYear);
}

std::int64_t CupertinoDatePicker::effectiveMaximumYear() const {
  return std::clamp(maximumYear.value_or(kLastYear), kFirstYear, kLastYear);
}

std::unique_ptr<State> CupertinoDatePicker::createState() const {
  return std::make_unique<CupertinoDatePickerState>();
}

}  // namespace quillon
