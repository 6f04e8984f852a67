// The locate tool and each lens over a project of 500 documents, read afresh at every call as
// the tools do. Goal: at most 300 ms per call.
#include <benchmark/benchmark.h>

#include <memory>

#include "agent_tools/mcp/tool_registry.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace {

// Writes a project to a temporary folder and times tool calls against it. The folder is filled
// once, on first use, and every benchmark here shares it, so a call that changed it would skew the
// ones after. Each benchmark picks a tool name and JSON arguments for runLookup, which times only
// the calls.
struct LookupProject {
  base::TempDir root{"lookup-bench"};

  LookupProject() {
    base::makeDirectories(root.path() + "/tovik");
    base::makeDirectories(root.path() + "/data/strings");
    base::makeDirectories(root.path() + "/data/theme/brandkit");
    std::string en = "{\n", ru = "{\n";
    for (int key = 0; key < 200; ++key) {
      en += "  \"key" + std::to_string(key) + "\": \"English text " + std::to_string(key) + "\",\n";
      // Keys divisible by 3 are left out, so Russian has 133 of the 200 keys: key0 and key3 exist
      // only in English.
      if (key % 3) ru += "  \"key" + std::to_string(key) + "\": \"Русский текст " + std::to_string(key) + "\",\n";
    }
    // Every entry above ends in a comma, so this last one without a comma keeps the JSON valid.
    base::writeFileAtomically(root.path() + "/data/strings/en.arb", en + "  \"@@locale\": \"en\"\n}\n");
    base::writeFileAtomically(root.path() + "/data/strings/ru.arb", ru + "  \"@@locale\": \"ru\"\n}\n");
    base::writeFileAtomically(root.path() + "/data/theme/light.json", R"({"colors": {"primary": "#3366FF", "accent": "#FF9900"}})");
    base::writeFileAtomically(root.path() + "/data/theme/brandkit/light.json", R"({"colors": {"primary": "#3366FF"}})");
    for (int document = 0; document < 500; ++document) {
      std::string text = "Column\n";
      for (int line = 0; line < 10; ++line) {
        const std::string n = std::to_string(document * 10 + line);
        text += "  Text $strings.key" + std::to_string((document + line) % 220) + "\n";
        text += "    #style fontSize:14 color:$theme.colors.primary\n";
        text += "  Button onPressed: (){ navigator.show(\"/page" + n + "\") }\n";
      }
      if (document == 250) text += "  Text \"The one sentence to find\"\n";
      base::writeFileAtomically(root.path() + "/tovik/screen" + std::to_string(document) + ".tovik", text);
    }
  }
};

LookupProject& lookupProject() {
  // Built during the first runLookup, before its timed loop starts, so writing the files is not
  // measured.
  static LookupProject project;
  return project;
}

void runLookup(benchmark::State& state, const char* tool, const base::Json& args) {
  // Declared before the registry, so it outlives it.
  base::EventLoop loop;
  tovik::agent_tools::ToolRegistry registry(lookupProject().root.path());
  for (auto _ : state) benchmark::DoNotOptimize(base::waitFor(registry.call(tool, args)));
}

void BM_Locate500(benchmark::State& state) { runLookup(state, "tovik_locate", {{"query", "one sentence to find"}}); }
BENCHMARK(BM_Locate500)->Unit(benchmark::kMillisecond);

void BM_Lens500(benchmark::State& state, const char* category) {
  base::Json args{{"category", category}};
  // The other categories are called with no further argument.
  if (std::string(category) == "refs") args["query"] = "page42";
  if (std::string(category) == "text-style") args["path"] = "tovik/screen7";
  runLookup(state, "tovik_lens", args);
}
BENCHMARK_CAPTURE(BM_Lens500, refs, "refs")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lens500, navigation, "navigation")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lens500, strings, "strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lens500, theme, "theme")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lens500, data, "data")->Unit(benchmark::kMillisecond);
// The capture name must be an identifier, hence the underscore; the category string keeps its
// hyphen.
BENCHMARK_CAPTURE(BM_Lens500, text_style, "text-style")->Unit(benchmark::kMillisecond);

}  // namespace
