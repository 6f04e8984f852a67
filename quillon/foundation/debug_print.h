#pragma once

#include <functional>
#include <string>

namespace quillon {

// Where debug lines go. The default writes them to standard error through a throttle, so a
// burst of lines never stalls a frame; tests put their own sink here to read the lines.
using DebugPrintSink = std::function<void(const std::string& line)>;

void debugPrint(const std::string& line);
// Replaces the sink and gives back the previous one; an empty sink restores the default.
DebugPrintSink setDebugPrintSink(DebugPrintSink sink);

// The default sink: writes at most a burst of characters at once and keeps the rest queued
// until the next line or `debugPrintFlush`.
void debugPrintThrottled(const std::string& line);
void debugPrintFlush();

}  // namespace quillon
