/*
 * Times three workspace operations on generated file trees: refreshing the project index, listing
 * files recursively and hashing a project's content. Each benchmark builds its tree in a temporary
 * folder before the timed loop, so the setup stays out of the figures. The refresh and the hash
 * return futures, so those two create an event loop first and wait for each result inside the
 * timed loop. The listing and the hash also check what they get and report an error on a wrong
 * result.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/project_index.h"

namespace {

// Goal: a refresh of 200 unchanged projects in 100 ms or less.
void BM_RefreshTwoHundredUnchangedProjects(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir root("bench-index");
  const std::string projects = root.file("Projects");
  for (int i = 0; i < 200; ++i) {
    const std::string folder = projects + "/p" + std::to_string(i);
    base::makeDirectories(folder);
    base::writeFileAtomically(
        folder + "/project.json",
        "{\"title\": \"Project " + std::to_string(i) +
            "\", \"configurations\": [{\"name\": \"web\", \"target\": \"web\", \"kind\": \"web\"}]}");
  }
  // The other sources yield nothing, so the 200 projects can come only from the folder.
  tovik::editor::ProjectIndex index(
      {.recentPaths = [] { return std::vector<std::string>(); },
       .projectsFolder = [projects] { return base::makeReadyFuture(projects); },
       .cloudProjects = nullptr,
       .openedAt = [](const std::string&) { return std::optional<tovik::editor::EditorTime>(); }},
      std::make_shared<tovik::editor::LocalEditorFileSystem>(), root.file("home/.tovik/projects_index.json"));
  // The first refresh meets the projects as new; run untimed, it leaves the loop below only
  // unchanged ones.
  base::waitFor(index.refresh());
  for (auto _ : state) base::waitFor(index.refresh());
}
BENCHMARK(BM_RefreshTwoHundredUnchangedProjects)->Unit(benchmark::kMillisecond);

// Goal: 20,000 files listed recursively in 150 ms or less.
void BM_ListTwentyThousandFiles(benchmark::State& state) {
  base::TempDir root("bench-list");
  for (int folder = 0; folder < 200; ++folder) {
    // Twenty folders share each parent: folder 45 becomes d2/f45, and the parents run from d0 to
    // d9.
    const std::string path = root.file("d" + std::to_string(folder / 20) + "/f" + std::to_string(folder));
    base::makeDirectories(path);
    // Plain writes: the setup needs no flush to disk per file.
    for (int file = 0; file < 100; ++file) std::ofstream(path + "/" + std::to_string(file) + ".tovik") << "";
  }
  tovik::editor::LocalEditorFileSystem files;
  for (auto _ : state) {
    const std::vector<std::string> listed = files.listFilesRecursive(root.path()).get();
    // 200 folders × 100 files; a listing that counted folders too would fail here.
    if (listed.size() != 20'000) state.SkipWithError("not every file was listed");
  }
}
BENCHMARK(BM_ListTwentyThousandFiles)->Unit(benchmark::kMillisecond);

// Goal: the content hash of a 2,000-file, 50 MB project in 400 ms or less, as the sync service
// takes it to tell whether the project changed since its last push.
void BM_ContentHashOfTwoThousandFiles(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir root("bench-hash");
  const std::string block(25 * 1024, 'x');
  for (int file = 0; file < 2000; ++file) {
    const std::string folder = root.file("tovik/d" + std::to_string(file / 100));
    // An ofstream makes no folders, so each one is made at its first file: 0, 100, 200 and so on.
    if (file % 100 == 0) base::makeDirectories(folder);
    // The number at the end gives every file different content.
    std::ofstream(folder + "/" + std::to_string(file) + ".tovik") << block << file;
  }
  std::optional<std::string> project = root.path();
  tovik::editor::EditorPlatformSyncService sync(
      [project] { return project; }, std::make_shared<tovik::editor::LocalEditorFileSystem>(), nullptr);
  for (auto _ : state) {
    const std::optional<std::string> hash = base::waitFor(sync.localContentHash());
    if (!hash || hash->size() != 64) state.SkipWithError("no content hash");
  }
  // 2,000 × 25,600 bytes is 51.2 MB per iteration; the few digits after each block are not
  // counted.
  state.SetBytesProcessed(state.iterations() * 2000 * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_ContentHashOfTwoThousandFiles)->Unit(benchmark::kMillisecond);

}  // namespace
