#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "language/parser/tovik_element_parser.h"

// A document that imports itself again through a folder linked into itself (`./a` under `lib/a`
// is `lib/a/a`, the same file): each import is a new path, so the chain nests one document per
// import up to the import limit. The peer loads as many copies of the document side by side, each
// imported by the main document, so both parse the same number of documents of the same size.

namespace {

using tovik::language::TovikElementParser;
using tovik::language::TovikImportLoader;

constexpr const char* kMain = "#packed m: M, t: Text\n  Column\nimport lib/a\n    child\nt^1$m^2$m\n  $m\n";
constexpr const char* kLinked = "@M\n$m a: 1\n  x\n    $m\n  import q\n$m\nimport ./a ../b\n    Row\n";
constexpr const char* kSideBySide = "@M\n$m a: 1\n  x\n    $m\n  import q\n$m\n    Row\n";

// Parses `main` with its imports; returns how many documents the loader answered.
std::size_t parseWithImports(const std::string& main, const TovikImportLoader& answer) {
  std::size_t answered = 0;
  TovikImportLoader loader = [&](const std::string& path) {
    base::Future<std::optional<std::string>> text = answer(path);
    if (text.get()) ++answered;
    return text;
  };
  base::EventLoop loop;
  auto parsed = TovikElementParser::asyncFromString(main, "main", loader);
  loop.runUntilIdle();
  benchmark::DoNotOptimize(parsed.get().get());
  return answered;
}

bool isLinkedFolderPath(const std::string& path) { return path.size() >= 5 && path.rfind("lib/a", 0) == 0 && path.back() == 'a'; }

void BM_ImportsNestedThroughALinkedFolder(benchmark::State& state) {
  const TovikImportLoader loader = [](const std::string& path) {
    return base::makeReadyFuture(isLinkedFolderPath(path) ? std::optional<std::string>(kLinked) : std::nullopt);
  };
  std::size_t documents = 0;
  for (auto _ : state) documents = parseWithImports(kMain, loader);
  state.counters["documents"] = static_cast<double>(documents);
}
BENCHMARK(BM_ImportsNestedThroughALinkedFolder)->Unit(benchmark::kMillisecond);

void BM_ImportsSideBySide(benchmark::State& state) {
  // As many documents as the linked folder's chain answers.
  constexpr int kDocuments = 998;
  std::string main = kMain;
  main += "import";
  for (int i = 0; i < kDocuments; ++i) main += " part" + std::to_string(i);
  main += "\n";
  const TovikImportLoader loader = [](const std::string& path) {
    return base::makeReadyFuture(path.rfind("part", 0) == 0 ? std::optional<std::string>(kSideBySide) : std::nullopt);
  };
  std::size_t documents = 0;
  for (auto _ : state) documents = parseWithImports(main, loader);
  state.counters["documents"] = static_cast<double>(documents);
}
BENCHMARK(BM_ImportsSideBySide)->Unit(benchmark::kMillisecond);

}  // namespace
