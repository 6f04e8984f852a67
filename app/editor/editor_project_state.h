#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quillon/foundation/change_notifier.h"

namespace tovik::app {

// The project the editor has open, as an observable path (none while no project is open).
class EditorProjectState {
 public:
  const quillon::ValueNotifier<std::optional<std::string>>& projectPath() const { return projectPath_; }
  void setProjectPath(std::optional<std::string> path) { projectPath_.setValue(std::move(path)); }

 private:
  quillon::ValueNotifier<std::optional<std::string>> projectPath_{std::nullopt};
};

}  // namespace tovik::app
