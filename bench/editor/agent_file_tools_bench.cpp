// A file tool of the studio's agent tool service asked for a document by its bare name: the code
// editor's project listing searched for the one file of that name, then that file read.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/agent_service/embedded_mcp_service.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"

namespace {

// 20,000 documents in 200 folders, each name once.
const std::string& twentyThousandFiles() {
  static base::TempDir project("bench-name-fallback");
  static const bool written = [] {
    for (int folder = 0; folder < 200; ++folder) {
      base::makeDirectories(project.file("tovik/f" + std::to_string(folder)));
      for (int file = 0; file < 100; ++file)
        base::writeFileAtomically(
            project.file("tovik/f" + std::to_string(folder) + "/page_" + std::to_string(folder) + "_" +
                         std::to_string(file) + ".tovik"),
            "App\n  Text \"" + std::to_string(file) + "\"\n");
    }
    return true;
  }();
  (void)written;
  return project.path();
}

// Goal: the name fallback over 20,000 files in 100 ms or less (the listing walks the project on
// each call, as the studio's provider does). Peer: the same file asked by its path.
void BM_ReadFileByName(benchmark::State& state, const char* path) {
  base::EventLoop loop;
  const std::string root = twentyThousandFiles();
  tovik::editor::StudioParts parts;
  tovik::editor::EmbeddedMcpService service{parts};
  base::waitFor(service.start(0, root, ""));
  parts.openTexts().setValue(std::make_shared<tovik::editor::CodeEditorContentProvider>(
      nullptr, [root] { return std::optional<std::string>(root); }));
  const base::Json args{{"path", path}};
  for (auto _ : state) {
    const std::optional<base::Json> answer = base::waitFor(service.callTool("tovik_read_file", args));
    if (!answer || base::writeCompactJson(*answer).find("Text \\\"42\\\"") == std::string::npos)
      state.SkipWithError("the document was not read");
  }
  base::waitFor(service.stop());
}
BENCHMARK_CAPTURE(BM_ReadFileByName, bare_name_among_20000, "page_137_42")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFileByName, project_path, "tovik/f137/page_137_42.tovik")
    ->Unit(benchmark::kMillisecond);

}  // namespace
