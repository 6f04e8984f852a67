#pragma once

// Sessions for the tool tests: a preview whose state and answers a test sets, and a code editor
// that writes down each navigation asked of it. What a test does not set answers nothing.

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/studio/code_editor_session.h"
#include "agent_tools/studio/preview_session.h"
#include "base/json/json.h"

namespace tovik::agent_tools::testing {

class ScriptedPreview final : public PreviewSession {
 public:
  PreviewStateReport shown;
  // What a change of source or device answers; none: the state after it.
  std::optional<PreviewChoice> refusal;
  bool restarts = true;
  std::vector<std::string> asked;

  PreviewStateReport state() const override { return shown; }
  PreviewShownSource shownSource() const override { return {shown.source, shown.preset, shown.landscape}; }
  base::Future<bool> restart() override {
    asked.push_back("restart");
    return base::makeReadyFuture(restarts);
  }
  PreviewChoice chooseSource(std::string name) override {
    asked.push_back("source " + name);
    return choice();
  }
  PreviewChoice chooseDevice(PreviewDeviceRequest device) override {
    asked.push_back("device " + device.preset);
    return choice();
  }
  std::optional<std::string> setVirtualPage(std::string, std::optional<std::string>) override { return {}; }
  std::optional<std::string> siteUrl() override { return {}; }
  std::optional<base::Json> siteCookie() const override { return {}; }
  base::Future<void> freeze() override { return base::makeReadyFuture(); }
  void unfreeze() override {}
  base::Future<base::Json> debugReport() override { return nothing(); }
  void runToolbarAction(const std::string&) override {}
  std::optional<std::string> oneUseSiteUrl() override { return {}; }
  std::optional<std::string> siteToken() const override { return {}; }
  bool guestConnected() const override { return false; }
  base::Future<std::optional<PngBytes>> screenshot(double) override {
    return base::makeReadyFuture(std::optional<PngBytes>());
  }
  base::Future<base::Json> inspectState() override { return nothing(); }
  base::Future<std::optional<PreviewPick>> pickedElement() override {
    return base::makeReadyFuture(std::optional<PreviewPick>());
  }
  base::Future<base::Json> records(const RecordsRequest&) override { return nothing(); }
  base::Future<base::Json> setState(const SetStateRequest&) override { return nothing(); }
  base::Future<base::Json> setData(const SetDataRequest&) override { return nothing(); }
  base::Future<base::Json> screenFacts() override { return nothing(); }
  base::Future<base::Json> runtimeLens() override { return nothing(); }
  base::Future<base::Json> highlightElement(const std::string&) override { return nothing(); }
  base::Future<base::Json> clearHighlight() override { return nothing(); }
  void setSelectMode(bool) override {}

 private:
  PreviewChoice choice() const { return refusal ? *refusal : PreviewChoice{shown, {}, {}}; }
  static base::Future<base::Json> nothing() { return base::makeReadyFuture(base::Json()); }
};

class RecordingCodeEditor final : public CodeEditorSession {
 public:
  CodeEditorReport shown;
  // Every navigation is refused with this reason while it is set.
  std::optional<std::string> refusal;
  std::vector<std::string> asked;

  CodeEditorReport report() const override { return shown; }
  std::optional<ActiveCodeSpot> activeSpot() const override {
    if (!shown.activeFile) return std::nullopt;
    return ActiveCodeSpot{shown.activeFile->path, shown.activeFile->selection};
  }
  base::Future<CodeNavigation<OpenedTab>> openTab(std::string path, std::optional<int> line) override {
    asked.push_back("open " + path + (line ? " at " + std::to_string(*line) : ""));
    return base::makeReadyFuture(reach(OpenedTab{path, line.value_or(1)}));
  }
  base::Future<CodeNavigation<ReachedPath>> focusTab(TabChoice tab) override {
    asked.push_back(tab.path ? "focus " + *tab.path : "focus #" + std::to_string(tab.index.value_or(-1)));
    return base::makeReadyFuture(reach(ReachedPath{tab.path.value_or("")}));
  }
  CodeNavigation<ReachedPath> closeTab(std::optional<std::string> path) override {
    asked.push_back("close " + path.value_or("(active)"));
    return reach(ReachedPath{path.value_or("")});
  }
  CodeNavigation<ReachedLine> moveToLine(int line) override {
    asked.push_back("line " + std::to_string(line));
    return reach(ReachedLine{line});
  }
  base::Future<CodeNavigation<SelectedCode>> selectCode(CodeSelectionRequest request) override {
    asked.push_back("select " + std::to_string(request.startLine.value_or(0)) + "-" +
                    std::to_string(request.endLine.value_or(0)));
    return base::makeReadyFuture(reach(SelectedCode{""}));
  }

 private:
  template <typename Reached>
  CodeNavigation<Reached> reach(Reached value) const {
    if (refusal) return CodeNavigation<Reached>::refused(*refusal);
    return CodeNavigation<Reached>::to(std::move(value));
  }
};

}  // namespace tovik::agent_tools::testing
