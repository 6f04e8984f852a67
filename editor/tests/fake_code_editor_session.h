#pragma once

#include <vector>

#include "editor/core/parts/code_editor_session.h"

namespace tovik::editor {

// A code editor that keeps the selections asked of it and reports `shown`.
class FakeCodeEditorSession final : public CodeEditorSession {
 public:
  CodeEditorReport report() const override { return shown; }
  base::Future<CodeNavigation<OpenedTab>> openTab(std::string path, std::optional<int> line) override {
    return base::makeReadyFuture(CodeNavigation<OpenedTab>::to({std::move(path), line.value_or(1)}));
  }
  base::Future<CodeNavigation<ReachedPath>> focusTab(TabChoice tab) override {
    return base::makeReadyFuture(CodeNavigation<ReachedPath>::to({tab.path.value_or("")}));
  }
  CodeNavigation<ReachedPath> closeTab(std::optional<std::string> path) override {
    return CodeNavigation<ReachedPath>::to({path.value_or("")});
  }
  CodeNavigation<ReachedLine> moveToLine(int line) override {
    return CodeNavigation<ReachedLine>::to({line});
  }
  base::Future<CodeNavigation<SelectedCode>> selectCode(CodeSelectionRequest request) override {
    selections.push_back(request);
    return base::makeReadyFuture(CodeNavigation<SelectedCode>::to({""}));
  }

  CodeEditorReport shown;
  std::vector<CodeSelectionRequest> selections;
};

}  // namespace tovik::editor
