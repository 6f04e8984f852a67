/*
 * Hosts the real editor widget headless over temporary home and project directories, driven by a
 * fake clock and an event loop that is run by hand. A test calls showEditor() first, which opens
 * the project and gets the view back through onViewCreated, and then load(), which goes through
 * that view. advance() moves the fake time, and settle() lets finished background work reach the
 * loop and the screen.
 */
#pragma once
// The code editor widget hosted headless on a project of its own, with the problems hub beside it,
// for tests that open files in it and let its loop and analysis run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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

struct HostedCodeEditorFixture : ::testing::Test {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"hosted-editor-home"};
  base::TempDir project{"hosted-editor-project"};
  ProjectHistory history{home.file("projects.json")};
  std::shared_ptr<LocalEditorFileSystem> files = std::make_shared<LocalEditorFileSystem>();
  EditorProjectState state{history};
  DiagnosticsHub hub{[](const std::string&) { return std::optional<std::string>(); }};
  quillon::HeadlessHost host{{700, 300}};
  // Not owned. Null until showEditor() has pumped the first frame.
  CodeEditorView* view = nullptr;

  // The sleep is real time, so work on other threads can finish and post back, while the fake
  // clock stands still. One round may not do, because what the loop runs can start further work.
  void settle() {
    for (int i = 0; i < 6; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      loop.runUntilIdle();
      host.pump();
    }
  }
  // Steps of 100 ms let a timer that is set by an earlier timer fire near its own time. The total
  // rounds up: advance(250) moves the clock 300 ms, and advance(0) only settles.
  void advance(int ms) {
    for (int t = 0; t < ms; t += 100) {
      clock.advance(std::chrono::milliseconds(100));
      loop.runUntilIdle();
    }
    settle();
  }
  // Writes `name` into the project and opens it in the editor.
  std::shared_ptr<EditorDocument> load(const std::string& name, const std::string& text) {
    const std::string path = project.file(name);
    base::writeFileAtomically(path, text);
    auto loaded = view->editor().loadFile(path);
    // The loop runs on this thread, so it has to run before get(), which rethrows a failed load.
    settle();
    loaded.get();
    return view->activeFile()->document;
  }
  // Shows the widget on the project; `configure` sets what a test adds to the shared context.
  void showEditor(const std::function<void(CodeEditorWidgetConfig&)>& configure = {}) {
    base::Future<void> opened = state.setProjectRoot(project.path());
    settle();
    opened.get();
    CodeEditorWidgetConfig config;
    config.fileSystem = files;
    config.context.fileSystem = files.get();
    config.context.diagnosticsHub = &hub;
    config.context.projectRoot = [this] { return std::optional<std::string>(project.path()); };
    config.projectState = &state;
    // Runs after the defaults, so a test may replace them, but before onViewCreated is set, so
    // `view` is still filled.
    if (configure) configure(config);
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

}  // namespace tovik::editor
