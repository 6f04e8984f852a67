// The vocabulary and structure tools as an agent calls them in the studio: the registry given
// the studio's element vocabulary (the installed metadata documents), one call per iteration.
// Goals: the schema of one element at most 1 ms, a batch of 20 at most 10 ms; the analysis of a
// document of 5,000 lines at most 25 ms. Peer: an unknown name, answered with close names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "agent_tools/mcp/tool_registry.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace {

using tovik::agent_tools::ToolRegistry;

std::shared_ptr<const tovik::analysis::BuilderRegistry> studioVocabulary() {
  static std::shared_ptr<const tovik::analysis::BuilderRegistry> vocabulary = [] {
    base::EventLoop loop;
    tovik::analysis::VocabularySources sources;
    sources.installedFolder = std::string(TOVIK_SOURCE_DIR) + "/" +
                              std::string(tovik::analysis::BuilderRegistryLoader::kMetadataFolder);
    return std::make_shared<const tovik::analysis::BuilderRegistry>(
        base::waitFor(tovik::analysis::BuilderRegistryLoader::detect(sources)));
  }();
  return vocabulary;
}

void runTool(benchmark::State& state, const char* tool, const base::Json& args) {
  // Read on a loop of its own, before the calls' loop.
  const std::shared_ptr<const tovik::analysis::BuilderRegistry> vocabulary = studioVocabulary();
  base::EventLoop loop;
  ToolRegistry registry;
  registry.setElementCatalogue(vocabulary);
  const base::Json first = *base::waitFor(registry.call(tool, args));
  if (first.value("isError", false)) {
    state.SkipWithError(first.dump().substr(0, 200).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(base::waitFor(registry.call(tool, args)));
}

void BM_SchemaOneElement(benchmark::State& state) { runTool(state, "tovik_schema", {{"name", "Column"}}); }
BENCHMARK(BM_SchemaOneElement)->Unit(benchmark::kMicrosecond);

void BM_SchemaUnknownName(benchmark::State& state) { runTool(state, "tovik_schema", {{"name", "Colum"}}); }
BENCHMARK(BM_SchemaUnknownName)->Unit(benchmark::kMicrosecond);

void BM_SchemaBatchOf20(benchmark::State& state) {
  const std::vector<std::string> all = studioVocabulary()->builderNames();
  if (all.size() < 20) {
    state.SkipWithError("the vocabulary has fewer than 20 elements");
    return;
  }
  base::Json names = base::Json::array();
  for (std::size_t i = 0; i < 20; ++i) names.push_back(all[i * all.size() / 20]);
  runTool(state, "tovik_schema", {{"names", names}});
}
BENCHMARK(BM_SchemaBatchOf20)->Unit(benchmark::kMillisecond);

// A screen of cards: state, a macro defined once and used on every card, nesting five deep.
std::string documentOf(int lines) {
  std::string text = "import kit\n@Card\n  Column\n    Text \"card\"\nColumn\n";
  int written = 5;
  for (int card = 0; written < lines; ++card) {
    const std::string n = std::to_string(card);
    text += "  State @count" + n + ": " + n + "\n";
    text += "    Row\n      Padding\n        #padding all 8\n        Text \"Card " + n + "\"\n";
    text += "  $Card\n";
    written += 6;
  }
  return text;
}

void BM_Analyze5000Lines(benchmark::State& state) {
  runTool(state, "tovik_analyze", {{"content", documentOf(5000)}});
}
BENCHMARK(BM_Analyze5000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
