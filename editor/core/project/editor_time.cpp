/*
 * Reads the system clock and converts between times in microseconds and counts of whole
 * milliseconds.
 */
#include "editor/core/project/editor_time.h"

namespace tovik::editor {

namespace {
constexpr std::int64_t kEditorTimeLimitMs = 8'640'000'000'000'000;
}

EditorTime systemEditorTime() {
  return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::int64_t editorTimeMilliseconds(EditorTime time) {
  return std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
}

std::optional<EditorTime> editorTimeFromMilliseconds(std::int64_t milliseconds) {
  // Both limits are themselves accepted, and checking first keeps the conversion to microseconds,
  // a multiplication by 1000, within 64 bits.
  if (milliseconds > kEditorTimeLimitMs || milliseconds < -kEditorTimeLimitMs) return std::nullopt;
  return EditorTime(std::chrono::milliseconds(milliseconds));
}

}  // namespace tovik::editor
