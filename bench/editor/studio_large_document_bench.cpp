// The real studio started on a project whose 5 MB entry document is open in the code editor: the
// time from the program's start to the preview showing it, and the studio process's resident
// memory once settled and once idle a few seconds more, and the preview guest's share of a core
// over five seconds from five seconds after the document showed, and its memory then, beside the
// same studio on the example's own document in the same run.
// Goals: shown within 3 s of start; the studio's memory at most 10 times the document; the guest
// at most 1 % of a core within 5 s of drawing the document. The second benchmark's document holds
// a State in each block, as real documents do; its guest's goal is also at most 300 MB, settled
// (guest_rss_MB) and at its peak (guest_peak_MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/editor/window_script_run.h"
#include "bench/editor/state_block_document.h"
#include "bench/language/screen_document.h"

namespace {

std::string largeDocumentBenchRun(const std::string& documentPath) {
  return tovik::bench::runWindowScript("scripts/large_document_in_window.sh", documentPath);
}

struct StudioFigures {
  double shownMs = 0;
  double rssKb = 0;
  double peakKb = 0;
  double idleRssKb = 0;
  double guestIdleCore = 0;
  double guestRssKb = 0;
  double guestPeakKb = 0;
};

bool readFigures(const std::string& output, const std::string& label, StudioFigures& figures) {
  // The script's line: "<label>: shown in the preview N ms after start, studio RSS N kB, peak N kB,
  // idle RSS N kB, guest idle N % of a core, guest RSS N kB, guest peak N kB".
  const std::size_t at = output.find(label + ": shown in the preview ");
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + label.size(),
                     ": shown in the preview %lf ms after start, studio RSS %lf kB, peak %lf kB, idle RSS %lf kB, "
                     "guest idle %lf %% of a core, guest RSS %lf kB, guest peak %lf kB",
                     &figures.shownMs, &figures.rssKb, &figures.peakKb, &figures.idleRssKb,
                     &figures.guestIdleCore, &figures.guestRssKb, &figures.guestPeakKb) == 7;
}


void studioWithLargeEntryDocument(benchmark::State& state, const std::string& document) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("tovik-large-document-" + std::to_string(::getpid()) + ".tovik");
  std::ofstream(path) << document;
  for (auto _ : state) {
    const std::string output = largeDocumentBenchRun(path);
    StudioFigures example, large;
    if (!readFigures(output, "the example", example) || !readFigures(output, "the large document", large)) {
      std::filesystem::remove(path);
      state.SkipWithError(("the large document run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
      return;
    }
    const double documentKb = static_cast<double>(document.size()) / 1024;
    state.counters["shown_ms"] = large.shownMs;
    state.counters["shown_goal_ms"] = 3000;
    state.counters["guest_idle_core_pct"] = large.guestIdleCore;
    state.counters["guest_idle_goal_pct"] = 1;
    state.counters["example_guest_idle_core_pct"] = example.guestIdleCore;
    state.counters["guest_rss_MB"] = large.guestRssKb / 1024;
    state.counters["guest_peak_MB"] = large.guestPeakKb / 1024;
    state.counters["guest_rss_goal_MB"] = 300;
    state.counters["example_guest_peak_MB"] = example.guestPeakKb / 1024;
    state.counters["example_guest_rss_MB"] = example.guestRssKb / 1024;
    state.counters["example_shown_ms"] = example.shownMs;
    state.counters["rss_MB"] = large.rssKb / 1024;
    state.counters["peak_MB"] = large.peakKb / 1024;
    state.counters["example_rss_MB"] = example.rssKb / 1024;
    state.counters["rss_per_document"] = large.rssKb / documentKb;
    state.counters["rss_above_example_per_document"] = (large.rssKb - example.rssKb) / documentKb;
    state.counters["idle_rss_MB"] = large.idleRssKb / 1024;
    state.counters["example_idle_rss_MB"] = example.idleRssKb / 1024;
    state.counters["idle_rss_above_example_per_document"] = (large.idleRssKb - example.idleRssKb) / documentKb;
  }
  std::filesystem::remove(path);
}

void BM_StudioWithLargeEntryDocument(benchmark::State& state) {
  studioWithLargeEntryDocument(state, "Container color: \"#FF0A0B0C\"\n  Text \"Large document shown\"\n" +
                                          tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes));
}
BENCHMARK(BM_StudioWithLargeEntryDocument)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StudioWithLargeEntryDocumentWithStateInEachBlock(benchmark::State& state) {
  studioWithLargeEntryDocument(
      state, tovik::bench::stateBlockDocument(tovik::bench::kScreenDocumentBytes,
                                              "    Container color: \"#FF0A0B0C\"\n      Text \"Large document shown\"\n"));
}
BENCHMARK(BM_StudioWithLargeEntryDocumentWithStateInEachBlock)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
