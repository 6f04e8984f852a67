#include "editor/widgets/code_editor/cursor_blink.h"

namespace tovik::editor {

double CursorBlink::opacityAt(base::TimePoint now) const {
  if (now <= start_) return 1.0;
  const auto period = kPeriod.count();
  const auto elapsed = (now - start_).count() % (2 * period);
  const double phase = static_cast<double>(elapsed) / static_cast<double>(period);
  // Forward 1 -> 0, then in reverse 0 -> 1.
  return phase <= 1.0 ? 1.0 - phase : phase - 1.0;
}

}  // namespace tovik::editor
