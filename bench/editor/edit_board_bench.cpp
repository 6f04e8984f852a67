/*
 * Builds tovik projects in a temporary directory, shows their routes as artboards on a headless
 * host, and times how soon the artboards' node trees come back. Both benchmarks write their screen
 * files, turn an entry document into artboard specs, show a board and pump until enough reports
 * are in. A report is a call of the board's overlay builder, tallied per artboard id in one map
 * that the pumping and the final checks read. The first benchmark times a whole new board, the
 * second a reorder edit followed by a board carrying the edited text.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/edit/edit_commands.h"
#include "editor/edit_canvas/edit_board.h"
#include "editor/edit_canvas/route_board.h"
#include "editor/preview/panel/board_overlay_operations.h"
#include "editor/preview/panel/preview_board_editor.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"

namespace {

using Clock = std::chrono::steady_clock;

// The panel around the board editor: the benchmark makes no gesture, so nothing is asked of it.
struct IdleBoardPanel final : tovik::editor::PreviewBoardEditorHost {
  tovik::editor::PreviewPanelWidget inputs;
  const tovik::editor::PreviewPanelWidget& panelInputs() const override { return inputs; }
  bool panelShown() const override { return true; }
  // Runs the change at once on the caller's stack, so it has taken effect when this returns.
  void changePanel(const std::function<void()>& change) override { change(); }
  void renderPreview(tovik::editor::RenderForce) override {}
  void startInspectPolling() override {}
  void stopInspectPolling() override {}
  std::optional<std::string> chosenPreviewSource() const override { return std::nullopt; }
  std::optional<std::string> previewedLocale() const override { return std::nullopt; }
  base::Future<void> refreshLocaleSources() override { return base::makeReadyFuture(); }
};

// A headless board over a project on disk, with the studio's layout overlay over each artboard;
// counts the trees its artboards report.
struct EditBoardBench {
  // Member order matters: the loop is built on the clock and the editor on the panel, and members
  // are destroyed in reverse order, so each one outlives what refers to it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir project{"edit-board-bench"};
  std::unique_ptr<quillon::HeadlessHost> host = std::make_unique<quillon::HeadlessHost>(quillon::Size{1200, 900});
  std::map<std::string, int> reports;
  IdleBoardPanel panel;
  std::shared_ptr<tovik::editor::PreviewBoardEditor> editor =
      std::make_shared<tovik::editor::PreviewBoardEditor>(panel);

  // Reads synchronously and returns a ready future; a path that does not exist gives nullopt
  // instead of an error.
  tovik::editor::BoardFileReader reader() {
    return [](const std::string& path) {
      return base::makeReadyFuture(base::pathExists(path) ? std::optional(base::readFile(path)) : std::nullopt);
    };
  }

  // Writes the entry document to disk as well as passing its text on, then runs the loop until
  // idle so that the future can be read. Both benchmarks write the screen files before calling
  // this.
  std::vector<tovik::editor::ArtboardSpec> specsOf(const std::string& entryText) {
    base::makeDirectories(project.file("tovik"));
    base::writeFileAtomically(project.file("tovik/main.tovik"), entryText);
    auto built = tovik::editor::buildRouteBoard(entryText, project.file("tovik/main.tovik"), reader(), project.path());
    loop.runUntilIdle();
    return built.get();
  }

  // Makes a new EditBoard on each call and installs it as the root view under a light theme. A
  // transient text is tied to the first spec, so specs must not be empty when one is given.
  void show(const std::vector<tovik::editor::ArtboardSpec>& specs, std::optional<std::string> transientText) {
    auto board = std::make_shared<tovik::editor::EditBoard>(specs);
    board->readFile = reader();
    board->projectRoot = project.path();
    if (transientText) {
      board->transientId = specs.front().id;
      board->transientText = std::move(transientText);
    }
    // Counts the call, then hands the same arguments to the studio's builder, so the real overlay
    // work stays in the measured time. The lambda holds this, so the bench must outlive the board.
    board->overlayBuilder = [this, overlay = tovik::editor::boardOverlayBuilder(editor, nullptr)](
                                const std::string& id,
                                const std::vector<tovik::editor::InspectorTreeNode>& tree, quillon::Size size,
                                quillon::Size reported) {
      ++reports[id];
      return overlay(id, tree, size, reported);
    };
    host->setRootView(quillon::makeView<quillon::Theme>(quillon::ThemeData::light(), board));
  }

  // Pumps frames and the zero-delay collection until `count` reports more have arrived.
  void pumpUntilReports(int total) {
    // The total is compared with the sum over all artboards since the map was last cleared, so two
    // reports from one artboard count as two. After 50 rounds it returns without a signal, which
    // is why callers check the reports themselves.
    for (int round = 0; round < 50; ++round) {
      host->pump();
      loop.runUntilIdle();
      int sum = 0;
      for (const auto& [id, count] : reports) sum += count;
      if (sum >= total) return;
    }
  }
};

// Gives 25 lines: the column, then eight groups of a row, a text and a box, with box widths from
// 10 to 17. The index makes each screen's text different.
std::string screenText(int index) {
  std::string text = "Column\n";
  for (int row = 0; row < 8; ++row)
    text += "  Row\n    Text \"screen " + std::to_string(index) + " row " + std::to_string(row) + "\"\n    SizedBox width: " +
            std::to_string(10 + row) + " height: 10\n";
  return text;
}

// Goal: at most 2 s from a fresh board of 20 artboards to all 20 trees.
void BM_TwentyArtboardBoardFirstRenderAndTrees(benchmark::State& state) {
  EditBoardBench bench;
  std::string entry = "AppMainBuilder\n";
  for (int i = 0; i < 20; ++i) {
    entry += "  AppRoute \"/s" + std::to_string(i) + "\"\n";
    base::makeDirectories(bench.project.file("tovik"));
    base::writeFileAtomically(bench.project.file("tovik/s" + std::to_string(i) + ".tovik"), screenText(i));
  }
  const auto specs = bench.specsOf(entry);
  // An error set before the loop makes the benchmark run no iterations.
  if (specs.size() != 20) state.SkipWithError("the board did not get 20 artboards");
  for (auto _ : state) {
    state.PauseTiming();
    // Replaces the previous board with a tiny box and empties the tally while the timer is
    // stopped, so each iteration starts without a board and counts from zero.
    bench.host->setRootView(quillon::makeView<quillon::SizedBox>(1.0, 1.0));
    bench.host->pump();
    bench.reports.clear();
    state.ResumeTiming();
    bench.show(specs, std::nullopt);
    bench.pumpUntilReports(20);
    // Twenty reports could include repeats, so the number of distinct ids is what shows that each
    // artboard answered.
    if (bench.reports.size() != 20) state.SkipWithError("not every artboard reported its tree");
  }
}
BENCHMARK(BM_TwentyArtboardBoardFirstRenderAndTrees)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: at most 50 ms at the 95th percentile for one drag-preview step on a 1,000-line document:
// the reorder command, the artboard re-rendering the transient text, and its new tree.
void BM_DragPreviewStepOnThousandLines(benchmark::State& state) {
  EditBoardBench bench;
  // One column line and 500 pairs of box and text make 1,001 lines. Widths run from 20 to 319 and
  // start again at row 300.
  std::string screen = "Column\n";
  for (int row = 0; row < 500; ++row)
    screen += "  SizedBox width: " + std::to_string(20 + row % 300) + " height: 1\n    Text \"r" + std::to_string(row) + "\"\n";
  base::makeDirectories(bench.project.file("tovik"));
  base::writeFileAtomically(bench.project.file("tovik/long.tovik"), screen);
  const auto specs = bench.specsOf("AppMainBuilder\n  AppRoute \"/long\"\n");
  bench.show(specs, std::nullopt);
  bench.pumpUntilReports(1);
  const std::string path = bench.project.file("tovik/long.tovik");
  std::string text = screen;
  std::vector<double> steps;
  double commandMs = 0;
  // Starts from the count actually reached, since the first showing may have reported more than
  // once; each step then waits for one more.
  int expected = bench.reports[specs.front().id];
  for (auto _ : state) {
    const auto started = Clock::now();
    tovik::editor::ReorderCommand command({path, 1, 0}, 0, 1, specs.front().id);
    // Each step edits the result of the step before. Only this string changes: the file on disk
    // keeps the first text, and the board gets the new one as transient text.
    text = command.apply(text);
    // Adds up the command's share alone; the step time pushed below runs from the same start and
    // so includes it.
    commandMs += std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    bench.show(specs, text);
    bench.pumpUntilReports(++expected);
    steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  }
  if (bench.reports[specs.front().id] < expected) state.SkipWithError("a step reported no new tree");
  // The lower bound of 1 avoids a division by zero when no step ran.
  state.counters["command_ms"] = commandMs / std::max<std::size_t>(1, steps.size());
  std::sort(steps.begin(), steps.end());
  // With the 40 iterations set below, 40 * 95 / 100 is 38, so this reads the 39th smallest step
  // time.
  if (!steps.empty()) state.counters["p95_ms"] = steps[std::min(steps.size() - 1, steps.size() * 95 / 100)];
}
BENCHMARK(BM_DragPreviewStepOnThousandLines)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
