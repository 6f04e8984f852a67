#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::app {

// Opens projects in windows of their own.
class ProjectWindowManager {
 public:
  virtual ~ProjectWindowManager() = default;
  // The project this window shows, or none.
  virtual std::optional<std::string> projectPath() const = 0;
  virtual base::Future<void> openProjectWindow(const std::string& path) = 0;
  virtual base::Future<void> maximizeCurrentWindow() = 0;
};

// The single-window form: no project of its own, opens and maximises nothing.
class NoopProjectWindowManager : public ProjectWindowManager {
 public:
  std::optional<std::string> projectPath() const override { return std::nullopt; }
  base::Future<void> openProjectWindow(const std::string&) override { return base::makeReadyFuture(); }
  base::Future<void> maximizeCurrentWindow() override { return base::makeReadyFuture(); }
};

}  // namespace tovik::app
