// The guest preview process's memory for a 5 MB interface document, sent through the preview
// panel to the real guest host library and the real program as the guest, beside the same
// guest's memory for a one-line document measured before it in the same run.
// Goal: the guest's peak resident memory at most 300 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/editor/guest_process.h"
#include "bench/editor/preview_bench_studio.h"
#include "bench/language/screen_document.h"

namespace tovik::editor {
namespace preview_process_memory_bench {

using guest_process::guestProcess;
using preview_bench::PreviewBenchStudio;

// A field of /proc/<pid>/status in kilobytes, 0 when the process or field is gone.
long guestStatusKilobytes(int pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  }
  return 0;
}

void BM_PreviewProcessMemoryFor5MBDocument(benchmark::State& state) {
  PreviewBenchStudio studio;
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
  const long smallKilobytes = guestStatusKilobytes(guest, "VmRSS:");
  const std::string document = "Container color: \"#FF0A0B0C\"\n" +
                               tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
  const auto sent = std::chrono::steady_clock::now();
  bool shown = false;
  for (auto _ : state) {
    studio.show(document);
    // The guest has drawn the document: its frame no longer shows the one-line document.
    shown = studio.runUntil([&] { return !studio.frameShows(quillon::Color(0xFF010101)); },
                            std::chrono::seconds(120));
    // Settled: its resident size holds still.
    long last = -1;
    auto changed = std::chrono::steady_clock::now();
    studio.runUntil(
        [&] {
          const long now = guestStatusKilobytes(guest, "VmRSS:");
          if (now != last) {
            last = now;
            changed = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - changed > std::chrono::seconds(2);
        },
        std::chrono::seconds(60));
  }
  const long peakKilobytes = guestStatusKilobytes(guest, "VmHWM:");
  const long settledKilobytes = guestStatusKilobytes(guest, "VmRSS:");
  state.counters["guest_peak_MB"] = peakKilobytes / 1024.0;
  state.counters["guest_settled_MB"] = settledKilobytes / 1024.0;
  state.counters["guest_one_line_MB"] = smallKilobytes / 1024.0;
  state.counters["document_MB"] = static_cast<double>(document.size()) / (1024.0 * 1024.0);
  state.counters["peak_per_document_byte"] =
      static_cast<double>(peakKilobytes - smallKilobytes) * 1024.0 / static_cast<double>(document.size());
  state.counters["seconds_to_settled"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  state.SetLabel(shown ? "frame shown" : "no frame of the document came");
}
BENCHMARK(BM_PreviewProcessMemoryFor5MBDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace preview_process_memory_bench
}  // namespace tovik::editor
