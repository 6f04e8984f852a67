// The preview guest as a long-lived process: 1,000 reloads of the shown document (each a new
// text, as an edit sends it; TOVIK_SOAK_RELOADS sets another count), through the preview panel to
// the real guest, each waited for until the guest's frame shows it. Prints the guest's resident
// size after 100 reloads, where it has settled, and after the last; goal: the last within 10 % of
// the settled. Beside it, the size of the guest with its first document only, in the same run, and
// the anonymous part of each size: the kernel may drop the program's file pages from the resident
// size of a loaded machine at any time, while the anonymous part is the guest's own memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/editor/guest_process.h"
#include "bench/editor/preview_bench_studio.h"

namespace tovik::editor {
namespace guest_reload_soak_bench {

using guest_process::guestProcess;
using preview_bench::PreviewBenchStudio;

constexpr int kSettledAfter = 100;

// TOVIK_SOAK_RELOADS sets the count, 1,000 unless set.
int reloadCount() {
  const char* wanted = std::getenv("TOVIK_SOAK_RELOADS");
  const int count = wanted != nullptr ? std::atoi(wanted) : 0;
  return count > kSettledAfter ? count : 1000;
}

// The field of /proc/<pid>/status ("VmRSS:", "RssAnon:") in megabytes.
double guestStatusMegabytes(int pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size()) / 1024.0;
  return 0;
}

double guestResidentMegabytes(int pid) { return guestStatusMegabytes(pid, "VmRSS:"); }
double guestAnonymousMegabytes(int pid) { return guestStatusMegabytes(pid, "RssAnon:"); }

// A document of a few rows whose background colour names the reload.
std::string reloadDocument(std::uint32_t colour, int reload) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%08X", colour);
  return std::string("Container color: \"") + hex + "\"\n  Column\n    Text \"reload " + std::to_string(reload) +
         "\"\n    Row\n      Text \"a\"\n      Text \"b\"\n";
}

void BM_GuestOver1000DocumentReloads(benchmark::State& state) {
  PreviewBenchStudio studio;
  studio.show(reloadDocument(0xFF010101, 0));
  if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF010101)); })) {
    state.SkipWithError("the guest never showed its first frame");
    return;
  }
  const int guest = guestProcess();
  if (!guest) {
    state.SkipWithError("the guest process was not found");
    return;
  }
  const double firstMb = guestResidentMegabytes(guest);
  double settledMb = 0;
  double settledAnonMb = 0;
  const int reloads = reloadCount();
  for (auto _ : state) {
    for (int reload = 1; reload <= reloads; ++reload) {
      const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(reload * 0x010203 % 0xFFFFFF);
      studio.show(reloadDocument(colour, reload));
      if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(colour)); }, std::chrono::seconds(60))) {
        state.SkipWithError("the guest did not show a reload");
        return;
      }
      if (reload == kSettledAfter) {
        settledMb = guestResidentMegabytes(guest);
        settledAnonMb = guestAnonymousMegabytes(guest);
      }
    }
  }
  const double endMb = guestResidentMegabytes(guest);
  const double endAnonMb = guestAnonymousMegabytes(guest);
  state.counters["reloads"] = reloads;
  state.counters["guest_first_document_MB"] = firstMb;
  state.counters["guest_rss_at_100_MB"] = settledMb;
  state.counters["guest_rss_at_end_MB"] = endMb;
  state.counters["growth_pct"] = settledMb > 0 ? (endMb - settledMb) * 100.0 / settledMb : 0;
  state.counters["guest_anon_at_100_MB"] = settledAnonMb;
  state.counters["guest_anon_at_end_MB"] = endAnonMb;
  state.counters["anon_growth_pct"] = settledAnonMb > 0 ? (endAnonMb - settledAnonMb) * 100.0 / settledAnonMb : 0;
  state.counters["growth_goal_pct"] = 10;
}
BENCHMARK(BM_GuestOver1000DocumentReloads)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace guest_reload_soak_bench
}  // namespace tovik::editor
