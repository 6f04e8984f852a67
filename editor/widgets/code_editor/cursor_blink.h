#pragma once

#include "base/loop/clock.h"

namespace tovik::editor {

// The caret's opacity: it fades from shown to hidden over one period and back, over and over.
// A restart shows the caret fully, so it stays visible while keys are pressed.
class CursorBlink {
 public:
  static constexpr base::Duration kPeriod = std::chrono::milliseconds(530);

  void restart(base::TimePoint now) { start_ = now; }
  // 1.0 fully shown, 0.0 hidden.
  double opacityAt(base::TimePoint now) const;

 private:
  base::TimePoint start_{};
};

}  // namespace tovik::editor
