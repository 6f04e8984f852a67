// What agents wait on when they ask for the project's problems: the studio's diagnostics
// services sweeping every document of the project into the hub, and the hub's list after it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "bench/analysis/generated_document.h"
#include "bench/editor/bench_editor_plugin.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/project_diagnostics_sweeper.h"
#include "render/components/storage/tovik_session_storage.h"
#include "render/host/tovik_render_host.h"

namespace {

// Runs the loop, its timers and its workers' replies included, until `done` holds or 60 s pass.
template <class Done>
bool sweepBenchRunUntil(base::EventLoop& loop, Done&& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    base::EventLoop* running = &loop;
    loop.startTimer(std::chrono::milliseconds(5), [running] { running->stop(); });
    loop.run();
  }
  return true;
}

// Goal: a sweep of 300 documents of 100 lines in 1 s or less, each document's findings in the hub
// (one misspelt element in every ten lines). Peer: the same sweep over 30 documents. The sweep is
// the studio's own: the project opened through the editor plug-in, its vocabulary, theme, asset and
// font catalogues and project kinds in effect.
void BM_SweepOfProjectDocuments(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir project("bench-project-sweep");
  const int documents = static_cast<int>(state.range(0));
  base::makeDirectories(project.file("tovik"));
  for (int i = 0; i < documents; ++i)
    base::writeFileAtomically(project.file("tovik/screen" + std::to_string(i) + ".tovik"),
                              tovik::analysis::bench::generatedDocument(100));
  base::writeFileAtomically(project.file("project.json"), "{\"title\": \"Sweep\"}");
  tovik::render::tovikRenderHost().services.defaultStorage = std::make_shared<tovik::render::TovikSessionStorage>();
  tovik::editor::TovikEditorPlugin& plugin = tovik::editor::benchEditorPlugin();
  base::waitFor(plugin.initialize());
  base::waitFor(plugin.projectState().setProjectRoot(project.path()));
  base::waitFor(plugin.projectService().reload());
  tovik::editor::EditorDiagnosticsServices& services = plugin.diagnostics();
  // The sweep the opening asks for runs out first, once the project's vocabulary has loaded, so
  // that none is folded into a timed one.
  const int before = services.sweeper()->completedSweeps();
  if (!sweepBenchRunUntil(loop, [&] { return services.sweeper()->completedSweeps() > before; })) {
    state.SkipWithError("the opening's sweep did not run");
    return;
  }
  std::size_t issues = 0;
  for (auto _ : state) {
    base::waitFor(services.sweeper()->sweep());
    issues = services.hub().all().size();
  }
  if (issues < static_cast<std::size_t>(documents)) state.SkipWithError("a document's findings are missing");
  state.counters["issues"] = static_cast<double>(issues);
  services.stopSweeping();
}
BENCHMARK(BM_SweepOfProjectDocuments)->Arg(300)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
