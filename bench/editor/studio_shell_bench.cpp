#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "agent_chat/chat_panel_widget.h"
#include "bench/editor/bench_shipped_interface.h"
#include "bench/editor/studio_bench_world.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/keys/key_event.h"
#include "quillon/panes/multi_pane_view.h"
#include "quillon/panes/pane_controller.h"
#include "quillon/tests/buttons_test_support.h"

namespace tovik::editor {
namespace studio_shell_bench {

using namespace std::chrono_literals;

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
