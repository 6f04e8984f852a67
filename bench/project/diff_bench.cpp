/*
 * Times a line diff of two large texts that differ in scattered places; the fixed seed gives the
 * same texts on every run.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "project/diff/line_diff.h"

namespace {

// 20,000 lines against 20,000 lines with 200 replaced, inserted or deleted lines.
void BM_DiffLines20kWith200Changes(benchmark::State& state) {
  std::mt19937 random(1);
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i)
    lines.push_back("  value" + std::to_string(random() % 1000) + " = " + std::to_string(i) + ";");
  std::vector<std::string> changed = lines;
  // Of the 200 edits, 67 replace, 67 insert and 66 erase, which leaves 20,001 lines, so the trim
  // below drops one. The position is drawn from the current size, since inserts and erases change
  // it.
  for (int c = 0; c < 200; ++c) {
    const std::size_t at = random() % changed.size();
    switch (c % 3) {
      case 0:
        changed[at] = "changed " + std::to_string(c);
        break;
      case 1:
        changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), "inserted " + std::to_string(c));
        break;
      default:
        changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  while (changed.size() > 20000) changed.pop_back();
  std::string oldText, newText;
  for (const auto& l : lines) oldText += l + "\n";
  for (const auto& l : changed) newText += l + "\n";
  for (auto _ : state) {
    auto diff = tovik::project::diffLines(oldText, newText);
    benchmark::DoNotOptimize(diff);
  }
}
BENCHMARK(BM_DiffLines20kWith200Changes)->Unit(benchmark::kMillisecond);

}  // namespace
