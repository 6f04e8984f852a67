#include "quillon/foundation/debug_print.h"

#include <chrono>
#include <cstdio>
#include <deque>

namespace quillon {

namespace {

constexpr std::size_t kDebugPrintBurstChars = 12 * 1024;
constexpr auto kDebugPrintPause = std::chrono::seconds(1);

struct DebugPrintThrottle {
  std::deque<std::string> queue;
  std::size_t printedInBurst = 0;
  std::chrono::steady_clock::time_point burstStart{};

  void drain(bool all) {
    const auto now = std::chrono::steady_clock::now();
    if (now - burstStart >= kDebugPrintPause) {
      burstStart = now;
      printedInBurst = 0;
    }
    while (!queue.empty() && (all || printedInBurst < kDebugPrintBurstChars)) {
      std::fputs(queue.front().c_str(), stderr);
      std::fputc('\n', stderr);
      printedInBurst += queue.front().size() + 1;
      queue.pop_front();
    }
  }
  ~DebugPrintThrottle() { drain(true); }
};

DebugPrintThrottle& debugPrintThrottle() {
  static DebugPrintThrottle throttle;
  return throttle;
}

DebugPrintSink& debugPrintSinkSlot() {
  static DebugPrintSink sink;
  return sink;
}

}  // namespace

void debugPrint(const std::string& line) {
  if (const DebugPrintSink& sink = debugPrintSinkSlot())
    sink(line);
  else
    debugPrintThrottled(line);
}

DebugPrintSink setDebugPrintSink(DebugPrintSink sink) {
  DebugPrintSink previous = std::move(debugPrintSinkSlot());
  debugPrintSinkSlot() = std::move(sink);
  return previous;
}

void debugPrintThrottled(const std::string& line) {
  DebugPrintThrottle& throttle = debugPrintThrottle();
  throttle.queue.push_back(line);
  throttle.drain(false);
}

void debugPrintFlush() { debugPrintThrottle().drain(true); }

}  // namespace quillon
