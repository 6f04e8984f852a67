#include <benchmark/benchmark.h>

#include <string>

#include "language/elements/element_tree_walk.h"
#include "language/parser/tovik_element_parser.h"

// Mounting, as the analyzer does, two documents of the same 100,000 rows: one of chains 1,000
// levels deep, one of rows side by side under a box. Every row reads a variable its box declares,
// one declared halfway down, and a name nobody declares. A lookup that walked every ancestor
// made the deep one cost its rows times its depth; the goal is the deep one within twice the flat one.

namespace {

using tovik::language::TovikElementParser;

constexpr int kRows = 100000;
constexpr int kDepth = 1000;

std::string row(int indent, int level) {
  std::string text(static_cast<std::size_t>(indent) * 2, ' ');
  text += "Row";
  if (level == kDepth / 2) text += " @mid: 2";
  text += " n: {count + mid} t: $count u: $missing\n";
  return text;
}

std::string deepDocument() {
  std::string text;
  for (int chain = 0; chain < kRows / kDepth; ++chain) {
    text += "Box @count: 1 @mid: 0\n";
    for (int level = 1; level <= kDepth; ++level) text += row(level, level);
  }
  return text;
}

std::string flatDocument() {
  std::string text;
  for (int chain = 0; chain < kRows / kDepth; ++chain) {
    text += "Box @count: 1 @mid: 0\n";
    for (int level = 1; level <= kDepth; ++level) text += row(1, level);
  }
  return text;
}

void mountEach(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    state.PauseTiming();
    auto root = TovikElementParser::fromString(text);
    state.ResumeTiming();
    tovik::language::mountElementTree(*root);
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = kRows;
}

void BM_MountChainsAThousandLevelsDeep(benchmark::State& state) { mountEach(state, deepDocument()); }
BENCHMARK(BM_MountChainsAThousandLevelsDeep)->Unit(benchmark::kMillisecond);

void BM_MountRowsSideBySide(benchmark::State& state) { mountEach(state, flatDocument()); }
BENCHMARK(BM_MountRowsSideBySide)->Unit(benchmark::kMillisecond);

}  // namespace
