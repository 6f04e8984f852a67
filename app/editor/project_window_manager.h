#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::app {

// How the studio's windows meet projects.
class ProjectWindowManager {
 public:
  virtual ~ProjectWindowManager() = default;
  // The project this window was launched for, or none.
  virtual std::optional<std::string> launchProjectPath() const = 0;
  // Whether a project may open in a window of its own.
  virtual bool supportsMultipleWindows() const = 0;
  virtual base::Future<void> openProjectWindow(const std::string& path) = 0;
  virtual base::Future<void> maximizeCurrentWindow() = 0;
};

// The single-window form: no launch project, every project in the one window, nothing opened or
// maximised.
class NoopProjectWindowManager : public ProjectWindowManager {
 public:
  std::optional<std::string> launchProjectPath() const override { return std::nullopt; }
  bool supportsMultipleWindows() const override { return false; }
  base::Future<void> openProjectWindow(const std::string&) override { return base::makeReadyFuture(); }
  base::Future<void> maximizeCurrentWindow() override { return base::makeReadyFuture(); }
};

}  // namespace tovik::app
