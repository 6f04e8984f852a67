#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "agent_chat/chat_panel_widget.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "bench/editor/bench_editor_plugin.h"
#include "bench/editor/bench_shipped_interface.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/shell/ai_studio/tovik_ai_studio_builder.h"
#include "editor/shell/editor_shell/studio_right_panel.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/panes/multi_pane_view.h"
#include "quillon/panes/pane_controller.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {
namespace studio_shell_bench {

using namespace std::chrono_literals;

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
  explicit StudioBenchWorld(Open open = Open::now) {
    std::filesystem::copy(std::string(TOVIK_SOURCE_DIR) + "/examples/welcome", project.path(),
                          std::filesystem::copy_options::recursive);
    base::makeDirectories(project.file(".tovik"));
    base::writeFileAtomically(project.file(".tovik/state.json"),
                              R"({"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",)"
                              R"( "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"})");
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
    const std::string state = report ? report() : std::string();
    if (state.find("\"activeFile\":\"") == std::string::npos) return false;
    quillon::Element& root = *host.binding().rootElement(host.viewId());
    return !quillon::testing::elementsOf<FileTreeWidget>(root).empty() &&
           !quillon::testing::elementsOf<PreviewPanelWidget>(root).empty();
  }

  quillon::ViewRef studio() const {
    return quillon::makeView<quillon::Theme>(
        project::TovikEditorTheme::dark().toThemeData(),
        quillon::makeView<editor_ui::EditorLocalizationsScope>(
            texts, TovikAiStudioBuilder(plugin).build(nullptr, nullptr)));
  }

  // Lets the file reads, the analysis, the preview's 120 ms debounce and the 250 ms pane
  // animations finish, with a frame after each step.
  void settle(quillon::HeadlessHost& host) {
    for (int step = 0; step < 3; ++step) {
      loop.runUntilIdle();
      clock.advance(150ms);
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

void studioBenchToggleMode(quillon::HeadlessHost& host) {
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::controlLeft);
  host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('e'), std::string("e"));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('e'));
  host.sendKey(quillon::KeyEventKind::up, quillon::keys::controlLeft);
}

// Goal: the shell's first frame at 1440×900 in 50 ms or less.
void BM_StudioShellFirstFrame(benchmark::State& bench) {
  if (!benchHasShippedInterface(bench)) return;
  StudioBenchWorld world;
  for (auto _ : bench) {
    quillon::HeadlessHost host{{1440, 900}};
    host.render(world.studio());
    benchmark::DoNotOptimize(host.frame().pixelAt(10, 10));
    bench.PauseTiming();
    world.settle(host);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_StudioShellFirstFrame)->Unit(benchmark::kMillisecond);

// The first frame with every pane filled: the file read into the editor, its analysis, the
// preview's render after its debounce, the file tree listed and the problems view open.
void BM_StudioShellSettledFirstFrame(benchmark::State& bench) {
  if (!benchHasShippedInterface(bench)) return;
  StudioBenchWorld world;
  for (auto _ : bench) {
    quillon::HeadlessHost host{{1440, 900}};
    host.render(world.studio());
    StudioBenchWorld::showProblems(host);
    world.settle(host);
    benchmark::DoNotOptimize(host.frame().pixelAt(10, 10));
    bench.PauseTiming();
    // The chat pane is the program's, as its slots give it to the shell.
    bench.counters["chat_panels"] = static_cast<double>(
        quillon::testing::elementsOf<agent_chat::ChatPanelWidget>(*host.binding().rootElement(host.viewId())).size());
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_StudioShellSettledFirstFrame)->Unit(benchmark::kMillisecond);

// Goal: a mode switch (Control+E), with its next frame, in 8 ms or less.
void BM_StudioShellModeSwitch(benchmark::State& bench) {
  if (!benchHasShippedInterface(bench)) return;
  StudioBenchWorld world;
  quillon::HeadlessHost host{{1440, 900}};
  host.render(world.studio());
  StudioBenchWorld::showProblems(host);
  world.settle(host);
  for (auto _ : bench) {
    studioBenchToggleMode(host);
    host.pump();
    bench.PauseTiming();
    // The pane animation and the state save run out between switches.
    world.settle(host);
    bench.ResumeTiming();
  }
}
// Each switch waits for the panes to settle untimed, which takes seconds: a fixed count keeps the run short.
BENCHMARK(BM_StudioShellModeSwitch)->Unit(benchmark::kMillisecond)->Iterations(8);

// Goal: from opening the project to the first frame showing it (its page in the code editor, the
// tree listed, the preview built) at 1280×800 in 500 ms or less.
void BM_StudioStartToProjectShown(benchmark::State& bench) {
  if (!benchHasShippedInterface(bench)) return;
  for (auto _ : bench) {
    bench.PauseTiming();
    {
      StudioBenchWorld world(StudioBenchWorld::Open::later);
      quillon::HeadlessHost host{{1280, 800}};
      bench.ResumeTiming();
      world.openProject();
      host.render(world.studio());
      world.settle(host);
      if (!world.projectShown(host)) bench.SkipWithError("the project did not show");
      benchmark::DoNotOptimize(host.frame().pixelAt(10, 10));
      bench.PauseTiming();
    }
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_StudioStartToProjectShown)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: one frame of dragging the divider between the chat and the code, 1280×800, in 8 ms or less.
void BM_StudioDividerDragFrame(benchmark::State& bench) {
  if (!benchHasShippedInterface(bench)) return;
  StudioBenchWorld world;
  quillon::HeadlessHost host{{1280, 800}};
  host.render(world.studio());
  world.settle(host);
  quillon::Element& root = *host.binding().rootElement(host.viewId());
  const std::vector<quillon::Element*> rows = quillon::testing::elementsOf<quillon::MultiPaneView>(root);
  if (rows.empty()) {
    bench.SkipWithError("no pane row");
    return;
  }
  const auto& row = static_cast<const quillon::MultiPaneView&>(rows.front()->view());
  const double chat = row.controller->layout(1280).front().extent;
  quillon::Offset at{chat + row.controller->dividerThickness() / 2, 400};
  host.sendPointer(quillon::PointerChange::down, at);
  // Past the drag slop, so that the divider follows from the first timed move.
  at.dx += 20;
  host.sendPointer(quillon::PointerChange::move, at);
  host.pump();
  double step = 4;
  for (auto _ : bench) {
    // Back and forth over 80 pixels, so that no pane reaches its bound.
    if (at.dx > chat + 100 || at.dx < chat + 20) step = -step;
    at.dx += step;
    host.sendPointer(quillon::PointerChange::move, at);
    host.pump();
  }
  const double moved = row.controller->layout(1280).front().extent;
  host.sendPointer(quillon::PointerChange::up, at);
  host.pump();
  if (moved == chat) bench.SkipWithError("the divider did not follow the pointer");
}
BENCHMARK(BM_StudioDividerDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace studio_shell_bench
}  // namespace tovik::editor
