// A valid 5 MB interface document (every element a known one, laid out in one scrolled column)
// sent through the studio's preview panel to the real guest host library and the real program as
// the guest, with the element inspector open as the studio's developer mode shows it: the time
// until the guest's frame shows it, then the guest's share of one core and its resident memory
// over the following quiet seconds, and how long after its frame it was still busy answering the
// studio (in wall-clock time and in the guest's own processor time), and its peak resident memory.
// Goals: shown within 3 s; the guest idle at most 1 % of a core once it has drawn the document and
// at most 300 MB resident, with or without a State in each block.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/editor/guest_process.h"
#include "bench/editor/preview_bench_studio.h"
#include "bench/editor/state_block_document.h"

namespace tovik::editor {
namespace guest_idle_bench {

using guest_process::guestProcess;
using preview_bench::PreviewBenchStudio;

// Rows of texts, boxes and buttons under one scrolled column, up to the given size.
std::string validLargeDocument(std::size_t bytes) {
  std::string text =
      "SingleChildScrollView\n  Column crossAxisAlignment: stretch spacing: 8\n    Container height: 40 color: "
      "\"#FF0A0B0C\"\n";
  for (int row = 0; text.size() < bytes; ++row) {
    const std::string n = std::to_string(row);
    text += "    Row spacing: 4\n";
    text += "      Text \"Item " + n + "\"\n";
    text += "        #style fontSize: 14 fontWeight: bold\n";
    text += "      Container width: 100 height: 40 color: \"#FF334455\"\n";
    text += "        Center\n";
    text += "          Text \"Cell " + n + "\"\n";
    text += "      SizedBox width: 8\n";
    text += "      ElevatedButton onPressed: (){ }\n";
    text += "        Text \"Add\"\n";
  }
  return text;
}

// The processor ticks (user and system) the process has used, -1 when it is gone.
long processorTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  long user = 0;
  long system = 0;
  // After the name: state, then fields 4 to 13, then utime and stime.
  if (std::sscanf(text.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &user,
                  &system) != 2)
    return -1;
  return user + system;
}

// A field of /proc/<pid>/status in kilobytes ("VmRSS:" resident now, "VmHWM:" at its peak).
long statusKilobytes(int pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  }
  return 0;
}

void guestShowsDocumentThenIdles(benchmark::State& state, const std::string& document) {
  for (auto _ : state) {
    PreviewBenchStudio studio;
    studio.inspectorOpen = true;
    studio.show("Container color: \"#FF010101\"\n");
    if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF010101)); })) {
      state.SkipWithError("the guest never showed its first frame");
      return;
    }
    const int guest = guestProcess();
    if (!guest) {
      state.SkipWithError("the guest process was not found");
      return;
    }
    const auto sent = std::chrono::steady_clock::now();
    const long ticksAtSent = processorTicks(guest);
    studio.show(document);
    if (!studio.runUntil([&] { return studio.frameShows(quillon::Color(0xFF0A0B0C)); },
                         std::chrono::seconds(180))) {
      state.SkipWithError("the guest never showed the document");
      return;
    }
    const double shownMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    const long ticksAtShown = processorTicks(guest);
    // After its frame the guest still answers what the studio asks of it (the screen facts of the
    // frame, the inspector's tree): how long that takes is a figure of its own. The quiet is
    // measured once the inspector holds the document's tree (its column, with the rows the guest
    // built), from the first whole second the guest then spends without work (bounded: a guest
    // that never goes quiet is measured all the same).
    studio.runUntil(
        [&] {
          const auto& nodes = studio.bus.nodes();
          return std::any_of(nodes.begin(), nodes.end(),
                             [](const auto& node) { return node.name == "Column"; });
        },
        std::chrono::seconds(60));
    const double inspectorNodes = double(studio.bus.nodes().size());
    const long tick = ::sysconf(_SC_CLK_TCK);
    const auto quietBound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      const long start = processorTicks(guest);
      const auto second = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      studio.runUntil([&] { return std::chrono::steady_clock::now() > second; }, std::chrono::seconds(2));
      if (processorTicks(guest) - start <= tick / 100 || std::chrono::steady_clock::now() > quietBound) break;
    }
    const double busyAfterShownMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count() - shownMs -
        1000;
    const long before = processorTicks(guest);
    const auto quietStart = std::chrono::steady_clock::now();
    const auto quietEnd = quietStart + std::chrono::seconds(5);
    studio.runUntil([&] { return std::chrono::steady_clock::now() > quietEnd; }, std::chrono::seconds(6));
    const long after = processorTicks(guest);
    const double quietSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - quietStart).count();
    state.counters["shown_ms"] = shownMs;
    state.counters["shown_goal_ms"] = 3000;
    state.counters["guest_busy_after_shown_ms"] = busyAfterShownMs;
    // The guest's own processor time, which the load of the machine stretches less than the wall clock.
    const double tickMs = 1000.0 / double(tick);
    state.counters["guest_cpu_until_shown_ms"] = double(ticksAtShown - ticksAtSent) * tickMs;
    state.counters["guest_cpu_after_shown_ms"] = double(before - ticksAtShown) * tickMs;
    state.counters["guest_idle_core_pct"] =
        double(after - before) * 100.0 / (double(::sysconf(_SC_CLK_TCK)) * quietSeconds);
    state.counters["guest_idle_goal_pct"] = 1;
    state.counters["guest_idle_rss_MB"] = statusKilobytes(guest, "VmRSS:") / 1024.0;
    state.counters["guest_idle_rss_goal_MB"] = 300;
    state.counters["guest_peak_rss_MB"] = statusKilobytes(guest, "VmHWM:") / 1024.0;
    state.counters["inspector_nodes"] = inspectorNodes;
    state.counters["document_MB"] = static_cast<double>(document.size()) / (1024.0 * 1024.0);
  }
}

void BM_GuestShowsValid5MBDocumentThenIdles(benchmark::State& state) {
  guestShowsDocumentThenIdles(state, validLargeDocument(5 * 1024 * 1024));
}
BENCHMARK(BM_GuestShowsValid5MBDocumentThenIdles)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same size with a State in each block, whose measured width marks what reads it.
void BM_GuestShowsValid5MBDocumentWithStateInEachBlockThenIdles(benchmark::State& state) {
  guestShowsDocumentThenIdles(
      state, tovik::bench::stateBlockDocument(5 * 1024 * 1024, "    Container height: 40 color: \"#FF0A0B0C\"\n"));
}
BENCHMARK(BM_GuestShowsValid5MBDocumentWithStateInEachBlockThenIdles)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace guest_idle_bench
}  // namespace tovik::editor
