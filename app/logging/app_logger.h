#pragma once

#include <functional>
#include <string_view>

#include "app/logging/log_level.h"

namespace tovik::app {

// A leveled logger: each event that passes the filter goes to the output as one line.
class AppLogger {
 public:
  using Filter = std::function<bool(LogLevel)>;
  using Output = std::function<void(LogLevel, std::string_view line)>;

  AppLogger(Filter filter, Output output);

  void log(LogLevel level, std::string_view message) const;
  void debug(std::string_view message) const { log(LogLevel::debug, message); }
  void info(std::string_view message) const { log(LogLevel::info, message); }
  void warning(std::string_view message) const { log(LogLevel::warning, message); }
  void error(std::string_view message) const { log(LogLevel::error, message); }

 private:
  Filter filter_;
  Output output_;
};

// Creates the process logger (console output; events pass only in builds with assertions
// enabled, so a release build prints nothing). A second call replaces the first logger.
void initializeAppLogger();

// The process logger. Throws StateError before initializeAppLogger.
AppLogger& appLogger();

}  // namespace tovik::app
