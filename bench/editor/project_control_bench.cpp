#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/plugin/project_control.h"
#include "editor/services/project_index.h"

namespace {

// A thousand projects in the projects folder, indexed once, and the agents' project handler
// over that index as the studio wires it.
struct ThousandProjects {
  base::TempDir root{"bench-find-projects"};
  std::string projects = root.file("Projects");
  std::unique_ptr<tovik::editor::ProjectIndex> index;
  std::unique_ptr<tovik::editor::ProjectControl> control;

  ThousandProjects() {
    for (int i = 0; i < 1000; ++i) {
      const std::string folder = projects + "/p" + std::to_string(i);
      base::makeDirectories(folder);
      base::writeFileAtomically(
          folder + "/project.json",
          "{\"title\": \"" + std::string(i % 10 == 0 ? "Shop " : "Blog ") + std::to_string(i) +
              "\", \"configurations\": [{\"name\": \"web\", \"target\": \"web\", \"kind\": "
              "\"website\"}]}");
    }
    index = std::make_unique<tovik::editor::ProjectIndex>(
        tovik::editor::ProjectIndex::Sources{
            .recentPaths = [] { return std::vector<std::string>(); },
            .projectsFolder = [this] { return base::makeReadyFuture(projects); },
            .cloudProjects = nullptr,
            .openedAt = [](const std::string&) { return std::optional<tovik::editor::EditorTime>(); }},
        std::make_shared<tovik::editor::LocalEditorFileSystem>(),
        root.file("home/.tovik/projects_index.json"));
    tovik::editor::ProjectControl::Wiring wiring;
    wiring.index = [this] { return index.get(); };
    control = std::make_unique<tovik::editor::ProjectControl>(std::move(wiring));
    base::waitFor(index->refresh());
  }
};

// Goal: find_projects over 1,000 entries in 20 ms or less (the index refreshed first, as the
// operation does).
void BM_FindProjectsOverAThousandEntries(benchmark::State& state) {
  base::EventLoop loop;
  ThousandProjects bench;
  for (auto _ : state) {
    const auto found = base::waitFor(bench.control->findProjects("shop web"));
    const auto* list = found ? std::get_if<agent_tools::KnownProjectList>(&*found) : nullptr;
    if (!list || list->projects.size() != 100) state.SkipWithError("not the hundred shops");
  }
}
BENCHMARK(BM_FindProjectsOverAThousandEntries)->Unit(benchmark::kMillisecond);

// The peer: the same index's refresh alone, the part of the operation that reads the disk.
void BM_RefreshOfTheSameThousandEntries(benchmark::State& state) {
  base::EventLoop loop;
  ThousandProjects bench;
  for (auto _ : state) base::waitFor(bench.index->refresh());
}
BENCHMARK(BM_RefreshOfTheSameThousandEntries)->Unit(benchmark::kMillisecond);

}  // namespace
