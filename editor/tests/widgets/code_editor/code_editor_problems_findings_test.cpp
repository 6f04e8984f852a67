// The problems hub's issues of the shown document are its analysis's findings, read in place; they
// stay as they are once another document is shown.
#include <gtest/gtest.h>

#include <chrono>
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
namespace code_editor_problems_findings_test {

struct ProblemsFindingsFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"editor-findings-home"};
  base::TempDir project{"editor-findings-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history};
  DiagnosticsHub hub{[](const std::string&) { return std::optional<std::string>(); }};
  quillon::HeadlessHost host{{700, 300}};
  CodeEditorView* view = nullptr;

  void settle() {
    for (int i = 0; i < 6; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      loop.runUntilIdle();
      host.pump();
    }
  }
  void advance(int ms) {
    for (int t = 0; t < ms; t += 100) {
      clock.advance(std::chrono::milliseconds(100));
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
    // The analysis runs on a worker thread: waited for, in bounded steps.
    const std::shared_ptr<EditorDocument> document = view->activeFile()->document;
    for (int step = 0; step < 500 && !document->analysisResult(); ++step) advance(300);
    return document;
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
};

std::vector<analysis::TovikIssue> issuesOf(const EditorDocument& document, const std::string& key) {
  std::vector<analysis::TovikIssue> issues;
  if (const auto result = document.analysisResult())
    for (const analysis::Diagnostic& finding : result->diagnostics)
      if (auto issue = analysis::TovikIssue::fromDiagnostic(finding, key))
        issues.push_back(std::move(*issue));
  std::stable_sort(issues.begin(), issues.end(),
                   [](const analysis::TovikIssue& a, const analysis::TovikIssue& b) {
                     if (a.severity != b.severity) return a.severity < b.severity;
                     return a.range.start.line < b.range.start.line;
                   });
  return issues;
}

TEST_F(ProblemsFindingsFixture, TheShownDocumentsIssuesAreItsFindingsAndStayOnceAnotherIsShown) {
  show();
  const std::shared_ptr<EditorDocument> first =
      open("a.tovik", "Column\n  Text {count}\n  Text \"Hi ${name}\"\n  Text {total}\n");
  const std::vector<analysis::TovikIssue> expected = issuesOf(*first, "a.tovik");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(hub.forFile("a.tovik"), expected);

  const std::shared_ptr<EditorDocument> second = open("b.tovik", "Text {count}\n");
  ASSERT_NE(second, first);
  EXPECT_EQ(hub.forFile("a.tovik"), expected);
  EXPECT_EQ(hub.forFile("b.tovik"), issuesOf(*second, "b.tovik"));
  EXPECT_FALSE(hub.forFile("b.tovik").empty());
}

}  // namespace code_editor_problems_findings_test
}  // namespace tovik::editor
