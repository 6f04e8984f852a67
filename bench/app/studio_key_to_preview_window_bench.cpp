// Goal: from a key pressed in the studio program's window to the running preview showing the
// letter, median at most 150 ms (the in-process figure is editor_bench's key-to-preview bench).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// What a user sees: real key presses of the X server into the code editor of the studio program
// on the welcome example under its own X server, each until the preview shows the letter (the
// script's rounds; the figure is their median).
void BM_KeyToPreviewInTheWindow(benchmark::State& state) {
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string command = "DISPLAY= WAYLAND_DISPLAY= " + std::string(TOVIK_SOURCE_DIR) +
                              "/scripts/key_to_preview_shown.sh " + buildDir.string() + " 9 2>&1";
  for (auto _ : state) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> chunk{};
      while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
      pclose(pipe);
    }
    // The script's last line: "median N ms, largest N ms over N keys".
    const std::size_t at = output.rfind("median ");
    double median = 0, largest = 0, keys = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "median %lf ms, largest %lf ms over %lf keys", &median, &largest,
                    &keys) != 3) {
      state.SkipWithError(("the typing run failed:\n" + output).c_str());
      return;
    }
    state.SetIterationTime(median / 1e3);
    state.counters["median_ms"] = median;
    state.counters["largest_ms"] = largest;
    state.counters["keys"] = keys;
  }
}
BENCHMARK(BM_KeyToPreviewInTheWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
