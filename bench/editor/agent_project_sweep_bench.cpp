// What agents wait on when they ask for the project's problems: the studio's diagnostics
// services sweeping every document of the project into the hub, and the hub's list after it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "bench/analysis/generated_document.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/editor_diagnostics_services.h"
#include "editor/services/project_diagnostics_sweeper.h"

namespace {

using tovik::analysis::BuilderRegistry;

std::shared_ptr<const BuilderRegistry> everyBuiltInName() {
  static const auto registry = [] {
    std::string document;
    for (const std::string_view name : tovik::analysis::builtinElementNames()) {
      document += "Builder \"" + std::string(name) + "\"\n";
      for (const char* param : {"size", "color", "padding", "spacing", "align"})
        document += std::string("  Param ") + param + " orvoType: \"String\"\n";
    }
    return std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(document));
  }();
  return registry;
}

// Goal: a sweep of 300 documents of 100 lines in 1 s or less, each document's findings in the hub
// (one misspelt element in every ten lines). Peer: the same sweep over 30 documents.
void BM_SweepOfProjectDocuments(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir project("bench-project-sweep");
  const int documents = static_cast<int>(state.range(0));
  base::makeDirectories(project.file("tovik"));
  for (int i = 0; i < documents; ++i)
    base::writeFileAtomically(project.file("tovik/screen" + std::to_string(i) + ".tovik"),
                              tovik::analysis::bench::generatedDocument(100));
  base::writeFileAtomically(project.file("project.json"), "{\"title\": \"Sweep\"}");
  tovik::editor::EditorDiagnosticsServices services([&project] { return std::optional(project.path()); });
  services.setSweepRegistry(everyBuiltInName);
  std::size_t issues = 0;
  for (auto _ : state) {
    base::waitFor(services.sweeper().sweep());
    issues = services.hub().all().size();
  }
  if (issues < static_cast<std::size_t>(documents)) state.SkipWithError("a document's findings are missing");
  state.counters["issues"] = static_cast<double>(issues);
  services.stopSweeping();
}
BENCHMARK(BM_SweepOfProjectDocuments)->Arg(300)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
