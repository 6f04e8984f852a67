// The model-assisted review of the open document: asked 2 s after the last change of a Tovik
// document (an edit, its analysis, its autosave), its findings join the document's analysis and
// stay out of the problems hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/parser/analysis_result.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/theme/theme.h"

namespace tovik::editor {
namespace code_editor_model_analysis_test {

using std::chrono::milliseconds;

struct ModelAnalysisFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"editor-model-home"};
  base::TempDir project{"editor-model-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history};
  DiagnosticsHub hub{[](const std::string&) { return std::optional<std::string>(); }};
  quillon::HeadlessHost host{{700, 300}};
  CodeEditorView* view = nullptr;
  int asked = 0;
  // What the model answers: none stands for a back end that is not ready.
  std::optional<agents::AgentAnalysisResult> answer =
      agents::AgentAnalysisResult{{agents::AgentDiagnostic{"The title says nothing.", 1, 2}}};
  std::shared_ptr<const analysis::AnalysisResult> shared;

  void settle() {
    for (int i = 0; i < 6; ++i) {
      std::this_thread::sleep_for(milliseconds(2));
      loop.runUntilIdle();
      host.pump();
    }
  }
  void advance(int ms) {
    for (int t = 0; t < ms; t += 100) {
      clock.advance(milliseconds(100));
      loop.runUntilIdle();
    }
    settle();
  }
  std::shared_ptr<EditorDocument> open(const std::string& name, const std::string& text) {
    const std::string path = project.file(name);
    base::writeFileAtomically(path, text);
    base::Future<void> loaded = view->editor().loadFile(path);
    settle();
    loaded.get();
    return view->activeFile()->document;
  }
  void show() {
    base::Future<void> opened = state.setProjectRoot(project.path());
    settle();
    opened.get();
    CodeEditorWidgetConfig config;
    config.fileSystem = files;
    config.context.fileSystem = files.get();
    config.context.diagnosticsHub = &hub;
    config.context.projectRoot = [this] { return std::optional<std::string>(project.path()); };
    config.projectState = &state;
    config.context.analyzeWithModel = [this] {
      ++asked;
      return base::makeReadyFuture(answer);
    };
    config.context.setAnalysis = [this](std::shared_ptr<const analysis::AnalysisResult> result) {
      shared = result;
    };
    config.onViewCreated = [this](CodeEditorView& created) { view = &created; };
    host.setRootView(
        quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                          quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                              editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
                                              quillon::makeView<CodeEditorWidget>(std::move(config)))));
    host.pump();
    ASSERT_NE(view, nullptr);
    view->cursorBlink().stop();
    settle();
  }
  std::vector<std::string> sharedModelMessages() const {
    std::vector<std::string> messages;
    if (!shared) return messages;
    for (const analysis::Diagnostic& diagnostic : shared->diagnostics)
      if (diagnostic.code.rfind("ml:", 0) == 0) messages.push_back(diagnostic.message);
    return messages;
  }
};

TEST_F(ModelAnalysisFixture, TenChangesASecondApartAskTheModelOnceTwoSecondsAfterTheLast) {
  show();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n  Text \"a\"\n");
  advance(2500);
  const int afterOpening = asked;
  for (int i = 0; i < 10; ++i) {
    doc->insertAtCursor("x");
    advance(1000);
  }
  EXPECT_EQ(asked, afterOpening);
  // The analysis and the autosave that follow the last edit are changes too; then one request.
  advance(6000);
  EXPECT_EQ(asked, afterOpening + 1);
  EXPECT_EQ(sharedModelMessages(), std::vector<std::string>{"The title says nothing."});
  for (const analysis::TovikIssue& issue : hub.all()) EXPECT_NE(issue.message, "The title says nothing.");
}

TEST_F(ModelAnalysisFixture, NoModelAnswerOrAnotherKindOfFileChangesNothing) {
  show();
  answer.reset();
  const std::shared_ptr<EditorDocument> doc = open("main.tovik", "Column\n");
  doc->insertAtCursor("x");
  advance(6000);
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(sharedModelMessages().empty());
  const int before = asked;
  const std::shared_ptr<EditorDocument> data = open("data.json", "{}\n");
  data->insertAtCursor(" ");
  advance(6000);
  EXPECT_EQ(asked, before);
}

}  // namespace code_editor_model_analysis_test
}  // namespace tovik::editor
