/*
 * Keeps one logger for the whole process and hands each event first to its filter, then to its
 * output. initializeAppLogger has to run before appLogger, which throws until then.
 */
#include "app/logging/app_logger.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app/logging/state_error.h"

namespace tovik::app {
namespace {

// The one process-wide logger; empty until initializeAppLogger.
std::unique_ptr<AppLogger> processLogger;

bool passesInDebugBuilds(LogLevel) {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void printLine(LogLevel, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

AppLogger::AppLogger(Filter filter, Output output) : filter_(std::move(filter)), output_(std::move(output)) {}

// An empty filter lets every event through; an empty output drops it.
void AppLogger::log(LogLevel level, std::string_view message) const {
  if (filter_ && !filter_(level)) return;
  if (output_) output_(level, message);
}

// A second call destroys the first logger, so a reference from appLogger() must not be kept across
// it.
void initializeAppLogger() { processLogger = std::make_unique<AppLogger>(passesInDebugBuilds, printLine); }

AppLogger& appLogger() {
  if (!processLogger) {
    throw StateError(
        "App logger has not been initialized. Call initializeAppLogger() in main() before using the logger.");
  }
  return *processLogger;
}

}  // namespace tovik::app
