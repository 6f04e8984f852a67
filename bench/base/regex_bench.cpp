#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/regex/js_regex.h"

namespace {

// About 10 MB: 250,000 lines of 40 bytes, each holding "line <n>" once. `extra` goes at the
// start of every line, to try texts that are not plain ASCII.
std::vector<std::string> regexBenchLines(const std::string& extra = {}) {
  std::vector<std::string> lines;
  lines.reserve(250'000);
  for (int i = 0; i < 250'000; ++i) {
    std::string line = extra + "  Text value: \"line " + std::to_string(i) + "\"";
    line.resize(40 + extra.size(), 'x');
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string regexBenchJoined(const std::vector<std::string>& lines) {
  std::string text;
  text.reserve(lines.size() * (lines.front().size() + 1));
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

// Goal (with the editor's share): a replace-all over 10 MB within 200 ms. Every round replaces
// all 250,000 matches: the two patterns turn the text back and forth.
void replaceAllRounds(benchmark::State& state, const std::string& extra, const char* flags) {
  std::string text = regexBenchJoined(regexBenchLines(extra));
  const base::JsRegex there = base::JsRegex::compile("line (\\d+)", flags);
  const base::JsRegex back = base::JsRegex::compile("row (\\d+)", flags);
  bool forth = true;
  for (auto _ : state) {
    text = forth ? there.replace(text, "row $1") : back.replace(text, "line $1");
    forth = !forth;
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_RegexReplaceAllTenMegabytes(benchmark::State& state) { replaceAllRounds(state, "", "g"); }
BENCHMARK(BM_RegexReplaceAllTenMegabytes)->Unit(benchmark::kMillisecond);

// Non-ASCII text that JavaScript sees character by character as UTF-8 does.
void BM_RegexReplaceAllAccentedText(benchmark::State& state) { replaceAllRounds(state, "é→", "g"); }
BENCHMARK(BM_RegexReplaceAllAccentedText)->Unit(benchmark::kMillisecond);

// Characters beyond the BMP without the u flag: JavaScript splits them into two units, so the
// text is matched as UTF-16.
void BM_RegexReplaceAllSupplementaryText(benchmark::State& state) { replaceAllRounds(state, "😀", "g"); }
BENCHMARK(BM_RegexReplaceAllSupplementaryText)->Unit(benchmark::kMillisecond);

// A search over the lines of a document, as the editor's find runs it: every match of every
// line with its position. Goal of the find bar: at most 150 ms over 10 MB.
void findInEveryLine(benchmark::State& state, const char* pattern, const char* flags) {
  const std::vector<std::string> lines = regexBenchLines();
  const base::JsRegex regex = base::JsRegex::compile(pattern, flags);
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const std::string& line : lines) {
      for (const base::JsMatch& match : regex.matchAll(line)) {
        benchmark::DoNotOptimize(match.index());
        ++found;
      }
    }
  }
  state.counters["matches"] = double(found);
}

void BM_RegexFindInLines(benchmark::State& state) { findInEveryLine(state, "line \\d+", "g"); }
BENCHMARK(BM_RegexFindInLines)->Unit(benchmark::kMillisecond);

void BM_RegexFindInLinesIgnoringCase(benchmark::State& state) { findInEveryLine(state, "VALUE", "gi"); }
BENCHMARK(BM_RegexFindInLinesIgnoringCase)->Unit(benchmark::kMillisecond);

// A line that matches nowhere still costs a search: the common case of a rare word.
void BM_RegexFindInLinesRareWord(benchmark::State& state) { findInEveryLine(state, "\\bnowhere\\b", "g"); }
BENCHMARK(BM_RegexFindInLinesRareWord)->Unit(benchmark::kMillisecond);

}  // namespace
