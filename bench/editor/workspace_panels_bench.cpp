// The workspace panels' goals: a file tree rescan of 20,000 files in at most 150 ms with at
// most 10 MB of tree; find in files over 50 MB in at most 1 s without a UI-thread stretch over
// 50 ms; a warm quick-open keystroke on 5,000 files with name rows in 5 ms and all rows in 30 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/file_tree/directory_scanner.h"
#include "editor/widgets/search_everywhere/search_panel_controller.h"
#include "editor/widgets/search_results/find_in_files.h"

namespace {

using Clock = std::chrono::steady_clock;

double panelsBenchMs(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A project of `folders` × `files` small documents, made once per process.
const base::TempDir& panelsBenchProject(int folders, int files, const std::string& prefix) {
  static std::map<std::string, std::unique_ptr<base::TempDir>> made;
  auto& dir = made[prefix];
  if (dir) return *dir;
  dir = std::make_unique<base::TempDir>(prefix);
  for (int f = 0; f < folders; ++f) {
    const std::string folder = dir->file("pages/group" + std::to_string(f));
    base::makeDirectories(folder);
    for (int i = 0; i < files; ++i)
      base::writeFileAtomically(folder + "/screen_" + std::to_string(i) + ".tovik", "Column\n  Text \"main\"\n");
  }
  return *dir;
}

// The tree's memory: every entry's strings and child buffers (inline string bytes counted too).
std::size_t panelsBenchTreeBytes(const tovik::editor::FileEntry& entry) {
  std::size_t bytes = entry.name.capacity() + entry.path.capacity() +
                      entry.children.capacity() * sizeof(tovik::editor::FileEntry);
  for (const auto& child : entry.children) bytes += panelsBenchTreeBytes(child);
  return bytes;
}

void BM_FileTreeRescan20000Files(benchmark::State& state) {
  const base::TempDir& project = panelsBenchProject(200, 100, "bench-file-tree");
  base::EventLoop loop;
  auto files = std::make_shared<tovik::editor::LocalEditorFileSystem>();
  tovik::editor::DirectoryScanner scanner(files, std::nullopt, nullptr);
  double worst = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    base::Future<void> done = scanner.scan(project.path());
    while (!done.isReady()) {
      base::Timer poll(std::chrono::milliseconds(1), [&] { loop.stop(); });
      loop.run();
    }
    worst = std::max(worst, panelsBenchMs(Clock::now() - start));
  }
  state.counters["worst_ms"] = worst;
  state.counters["tree_MB"] = double(sizeof(tovik::editor::FileEntry) + panelsBenchTreeBytes(*scanner.root)) / (1024.0 * 1024.0);
  scanner.dispose();
}
BENCHMARK(BM_FileTreeRescan20000Files)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FindInFiles50MB(benchmark::State& state) {
  static base::TempDir corpus("bench-find-in-files");
  static bool made = false;
  if (!made) {
    std::string line(79, 'x');
    line += '\n';
    std::string megabyte;
    for (int i = 0; i < 13107; ++i) megabyte += line;  // 80 bytes × 13,107 ≈ 1 MB
    megabyte += "the needle is here\n";
    for (int f = 0; f < 50; ++f) base::writeFileAtomically(corpus.file("f" + std::to_string(f) + ".txt"), megabyte);
    made = true;
  }
  base::EventLoop loop;
  auto files = std::make_shared<tovik::editor::LocalEditorFileSystem>();
  tovik::editor::FindInFilesController controller(files, corpus.path(), std::nullopt);
  double longestStretch = 0;
  for (auto _ : state) {
    base::Future<void> done = controller.search("needle");
    // A 1 ms tick on the UI thread: the longest gap between ticks is the longest stretch.
    auto last = Clock::now();
    base::Timer tick = base::Timer::periodic(std::chrono::milliseconds(1), [&] {
      const auto now = Clock::now();
      longestStretch = std::max(longestStretch, panelsBenchMs(now - last));
      last = now;
      if (done.isReady()) loop.stop();
    });
    loop.run();
    if (controller.totalMatches() != 50) state.SkipWithError("wrong match count");
  }
  state.counters["ui_stretch_ms"] = longestStretch;
}
BENCHMARK(BM_FindInFiles50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QuickOpenKeystroke5000Files(benchmark::State& state) {
  const base::TempDir& project = panelsBenchProject(50, 100, "bench-quick-open");
  base::EventLoop loop;
  tovik::editor::LocalEditorFileSystem files;
  tovik::editor::SearchPanelController controller({}, nullptr, nullptr, nullptr, project.path(), &files);
  // Warm: the listing and the content cache are made by the first query.
  base::Future<void> warm = controller.search("screen");
  loop.runUntilIdle();
  Clock::time_point start;
  double namesMs = 0;
  bool namesSeen = false;
  auto listening = controller.addListener([&] {
    if (!namesSeen) namesMs = std::max(namesMs, panelsBenchMs(Clock::now() - start));
    namesSeen = true;
  });
  double allMs = 0;
  int keystroke = 0;
  const std::string queries[] = {"scr", "scre", "scree", "screen_1", "screen_12", "main"};
  for (auto _ : state) {
    namesSeen = false;
    start = Clock::now();
    base::Future<void> done = controller.search(queries[keystroke++ % 6]);
    loop.runUntilIdle();
    allMs = std::max(allMs, panelsBenchMs(Clock::now() - start));
  }
  state.counters["names_worst_ms"] = namesMs;
  state.counters["all_worst_ms"] = allMs;
}
BENCHMARK(BM_QuickOpenKeystroke5000Files)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
