#pragma once

#include <string>
#include <string_view>

#include "app/logging/app_logger.h"

namespace tovik::app {

// Logs through a logger with the owner's class name in square brackets before each line.
class LogFacade {
 public:
  LogFacade(AppLogger& logger, std::string ownerName) : logger_(logger), ownerName_(std::move(ownerName)) {}

  void debug(std::string_view message) const { logger_.debug(line(message)); }
  void info(std::string_view message) const { logger_.info(line(message)); }
  void warning(std::string_view message) const { logger_.warning(line(message)); }
  void error(std::string_view message) const { logger_.error(line(message)); }

 private:
  std::string line(std::string_view message) const {
    std::string text = "[" + ownerName_ + "] ";
    text += message;
    return text;
  }

  AppLogger& logger_;
  std::string ownerName_;
};

}  // namespace tovik::app
