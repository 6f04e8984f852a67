#pragma once

#include <optional>
#include <string>

#include "app/editor/project_window_manager.h"

namespace tovik::app {

// Every project window is a studio process of its own; its project comes in its window arguments.
class DesktopProjectWindowManager : public ProjectWindowManager {
 public:
  static constexpr const char* kWindowArgumentsVariable = "TOVIK_WINDOW_ARGUMENTS";

  explicit DesktopProjectWindowManager(std::optional<std::string> projectPath)
      : projectPath_(std::move(projectPath)) {}
  std::optional<std::string> launchProjectPath() const override { return projectPath_; }
  bool supportsMultipleWindows() const override { return true; }
  base::Future<void> openProjectWindow(const std::string& path) override;
  base::Future<void> maximizeCurrentWindow() override;

  // The "projectPath" of a window-arguments JSON object, when it is a non-empty text.
  static std::optional<std::string> projectPathFromArguments(const std::string& text);
  // {"projectPath": path}
  static std::string windowArgumentsFor(const std::string& path);
  // This process's window arguments, or none.
  static std::optional<std::string> currentWindowArguments();

 private:
  std::optional<std::string> projectPath_;
};

}  // namespace tovik::app
