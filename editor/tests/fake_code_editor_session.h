#pragma once

#include <vector>

#include "agent_tools/studio/code_editor_session.h"

namespace tovik::editor {

// A code editor that keeps the selections asked of it and reports `shown`.
class FakeCodeEditorSession final : public agent_tools::CodeEditorSession {
 public:
  agent_tools::CodeEditorReport report() const override { return shown; }
  std::optional<agent_tools::ActiveCodeSpot> activeSpot() const override {
    if (!shown.activeFile) return std::nullopt;
    return agent_tools::ActiveCodeSpot{shown.activeFile->path, shown.activeFile->selection};
  }
  base::Future<agent_tools::CodeNavigation<agent_tools::OpenedTab>> openTab(
      std::string path, std::optional<int> line) override {
    return base::makeReadyFuture(
        agent_tools::CodeNavigation<agent_tools::OpenedTab>::to({std::move(path), line.value_or(1)}));
  }
  base::Future<agent_tools::CodeNavigation<agent_tools::ReachedPath>> focusTab(
      agent_tools::TabChoice tab) override {
    return base::makeReadyFuture(
        agent_tools::CodeNavigation<agent_tools::ReachedPath>::to({tab.path.value_or("")}));
  }
  agent_tools::CodeNavigation<agent_tools::ReachedPath> closeTab(std::optional<std::string> path) override {
    return agent_tools::CodeNavigation<agent_tools::ReachedPath>::to({path.value_or("")});
  }
  agent_tools::CodeNavigation<agent_tools::ReachedLine> moveToLine(int line) override {
    return agent_tools::CodeNavigation<agent_tools::ReachedLine>::to({line});
  }
  base::Future<agent_tools::CodeNavigation<agent_tools::SelectedCode>> selectCode(
      agent_tools::CodeSelectionRequest request) override {
    selections.push_back(request);
    return base::makeReadyFuture(agent_tools::CodeNavigation<agent_tools::SelectedCode>::to({""}));
  }

  agent_tools::CodeEditorReport shown;
  std::vector<agent_tools::CodeSelectionRequest> selections;
};

}  // namespace tovik::editor
