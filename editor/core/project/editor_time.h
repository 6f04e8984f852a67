#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace tovik::editor {

// A moment as the editor's stores keep it: microseconds since 1970-01-01 00:00 UTC, which holds
// every time the stored files can name.
using EditorTime = std::chrono::sys_time<std::chrono::microseconds>;
using EditorClock = std::function<EditorTime()>;

EditorTime systemEditorTime();
// Whole milliseconds, rounded towards minus infinity.
std::int64_t editorTimeMilliseconds(EditorTime time);
// None outside 8,640,000,000,000,000 ms either side of the epoch.
std::optional<EditorTime> editorTimeFromMilliseconds(std::int64_t milliseconds);

}  // namespace tovik::editor
