#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "bench/editor/bench_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/shell/editor_shell/studio_right_panel.h"
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/locale.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/element.h"
#include "quillon/views/stateful_view.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"

namespace tovik::editor {

// A document written into the project (over the example's file of that path, if any) and open in
// the code editor's only tab.
struct StudioBenchPage {
  std::string path;
  std::string text;
};

// The example project, copied and opened the way `make run` opens it: developer mode with its
// page in a tab. The studio's shell is the real one of the "AiStudio" element, with its code
// editor, file tree, preview pane and problems view.
class StudioBenchWorld {
 public:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  base::TempDir project{"studio-bench-project"};
  std::shared_ptr<const editor_ui::EditorLocalizations> texts = editor_ui::lookupEditorLocalizations({"en", ""});
  TovikEditorPlugin& plugin = benchEditorPlugin();

  // Each benchmark stands up its own world and takes it down again: an event loop that outlived
  // its benchmark would stop every later one in the same program from making its own.
  enum class Open { now, later };
  explicit StudioBenchWorld(Open open = Open::now, std::optional<StudioBenchPage> page = std::nullopt) {
    std::filesystem::copy(std::string(TOVIK_SOURCE_DIR) + "/examples/welcome", project.path(),
                          std::filesystem::copy_options::recursive);
    const std::string shown = page ? page->path : std::string("tovik/main.tovik");
    if (page) base::writeFileAtomically(project.file(page->path), page->text);
    base::makeDirectories(project.file(".tovik"));
    base::writeFileAtomically(project.file(".tovik/state.json"),
                              R"({"expandedPaths": ["", "tovik"], "selectedFile": ")" + shown + R"(",)" +
                                  R"( "openTabs": [")" + shown + R"("], "activeTabIndex": 0, "editorMode": "dev"})");
    render::tovikRenderHost().services.defaultStorage = std::make_shared<render::TovikSessionStorage>();
    benchRegisterStudioElements();
    // The element vocabulary the code editor's analysis checks against.
    base::waitFor(plugin.initialize());
    if (open == Open::now) openProject();
  }

  void openProject() {
    base::waitFor(plugin.projectState().setProjectRoot(project.path()));
    base::waitFor(plugin.projectService().reload());
  }

  // Whether the shell shows the project: the page in the code editor, the tree listed and the
  // preview pane built.
  bool projectShown(quillon::HeadlessHost& host) const {
    const auto& report = plugin.studioShell().stateReport;
    const std::string state = report ? base::writeCompactJson(report(ChatStateTexts::sizes)) : std::string();
    if (state.find("\"activeFile\":\"") == std::string::npos) return false;
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    return !quillon::testing::elementsOf<FileTreeWidget>(root).empty() &&
           !quillon::testing::elementsOf<PreviewPanelWidget>(root).empty();
  }

  quillon::ViewRef studio() const {
    return quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            texts, TovikAiStudioBuilder(plugin.studioShellServices()).build(nullptr, nullptr)));
  }

  // Lets the file reads, the analysis, the preview's 120 ms debounce and the 250 ms pane
  // animations finish, with a frame after each step.
  void settle(quillon::HeadlessHost& host) {
    for (int step = 0; step < 3; ++step) {
      loop.runUntilIdle();
      clock.advance(std::chrono::milliseconds(150));
      loop.runUntilIdle();
      host.pump();
    }
  }

  // Opens the problems view under the code editor, as its status bar entry does.
  static void showProblems(quillon::HeadlessHost& host) {
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    for (quillon::Element* page : quillon::testing::elementsOf<StudioCodeWithProblems>(root))
      static_cast<const StudioCodeWithProblems&>(page->view()).problemsShown->setValue(true);
  }
};

// The studio's shell on a world whose code editor shows `page`, focused as a click into its text
// leaves it. Keys go in through the host as the window sends them.
class StudioBenchCodeEditor {
 public:
  enum class Wait { opened, analysed };

  explicit StudioBenchCodeEditor(StudioBenchPage page, Wait wait = Wait::opened)
      : world(StudioBenchWorld::Open::now, page), path_(world.project.file(page.path)) {
    host.render(world.studio());
    ready_ = settleUntil([&] {
      view = shownEditor();
      const std::shared_ptr<EditorDocument> shown = document();
      return shown && (wait == Wait::opened || shown->analysisResult());
    });
    if (!ready_) return;
    view->focusNode().requestFocus();
    world.settle(host);
  }
  ~StudioBenchCodeEditor() {
    host.setRootView(nullptr);
    host.pump();
  }

  // Whether the page was opened (and analysed, when asked for) in the studio's code editor.
  bool ready() const { return ready_; }

  // The page's document as the code editor holds it; none until it is open.
  std::shared_ptr<EditorDocument> document() {
    if (!view) return nullptr;
    const std::shared_ptr<OpenFileState> file = view->activeFile();
    if (!file || !file->document || file->document->path() != path_) return nullptr;
    return file->document;
  }

  // The work the studio does between keys at typing speed: what is ready runs and a frame is
  // drawn, while its debounces (the preview's render, the autosave) are still waiting.
  void betweenKeys() {
    world.loop.runUntilIdle();
    host.pump();
  }

  StudioBenchWorld world;
  quillon::HeadlessHost host{{1280, 800}};
  CodeEditorView* view = nullptr;

 private:
  CodeEditorView* shownEditor() {
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    for (quillon::Element* element : quillon::testing::elementsOf<CodeEditorWidget>(root))
      return static_cast<CodeEditorView*>(&static_cast<quillon::StatefulElement*>(element)->state());
    return nullptr;
  }

  // Settles the shell until `done` holds; the workers' replies arrive in real time.
  template <class Done>
  bool settleUntil(Done&& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.settle(host);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::string path_;
  bool ready_ = false;
};

}  // namespace tovik::editor
