#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "quillon/cupertino/local_date_time.h"
#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

enum class CupertinoDatePickerMode { time, date, dateAndTime };

// An iOS-style date and time picker: wheels for month, day and year (date), hour, minute and
// the half of the day (time), or a day, hour, minute and half-day (date and time). Each turn
// reports the whole date and time shown. Years run from `minimumYear` to `maximumYear`; when
// the minimum lies past the maximum the picker takes no input.
class CupertinoDatePicker : public StatefulView {
 public:
  explicit CupertinoDatePicker(KeyRef key = nullptr) : StatefulView(std::move(key)) {}

  std::function<void(const LocalDateTime&)> onDateTimeChanged;
  // Absent: now.
  std::optional<LocalDateTime> initialDateTime;
  CupertinoDatePickerMode mode = CupertinoDatePickerMode::dateAndTime;
  bool use24hFormat = false;
  std::int64_t minimumYear = 1;
  // Absent: no upper limit beyond the range of dates the clock can name.
  std::optional<std::int64_t> maximumYear;
  std::optional<Color> backgroundColor;

  // The year range the wheels offer: finite, and empty (no input) when the bounds are crossed.
  std::int64_t effectiveMinimumYear() const;
  std::int64_t effectiveMaximumYear() const;
  bool takesInput() const { return effectiveMinimumYear() <= effectiveMaximumYear(); }

  static constexpr double kItemExtent = 32;
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
