#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

enum class CupertinoTimerPickerMode { hm, ms, hms };

// An iOS-style countdown picker: wheels of hours (0 to 23), minutes and seconds (0 to 59), as
// the mode shows them; each turn reports the duration the wheels show.
class CupertinoTimerPicker : public StatefulView {
 public:
  explicit CupertinoTimerPicker(KeyRef key = nullptr) : StatefulView(std::move(key)) {}

  CupertinoTimerPickerMode mode = CupertinoTimerPickerMode::hms;
  // Kept within zero and a day; the parts the mode does not show are dropped.
  std::chrono::microseconds initialTimerDuration{0};
  std::function<void(std::chrono::microseconds)> onTimerDurationChanged;
  std::optional<Color> backgroundColor;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
