// The real studio under its own Xvfb with the example open and the caret in the code editor,
// left idle for 10 s: the CPU it used (from /proc), the frames it drew, how often its loop woke
// and how many pixels each frame repainted. Goal: at most 1 % of a core.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

std::string idleStudioBenchRun() {
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string command =
      "TOVIK_IDLE_SECONDS=10 DISPLAY= WAYLAND_DISPLAY= " + std::string(TOVIK_SOURCE_DIR) +
      "/app/tests/e2e/idle_frames_e2e.sh " + buildDir.string() + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
    pclose(pipe);
  }
  return output;
}

void BM_IdleStudioCpu(benchmark::State& state) {
  for (auto _ : state) {
    const std::string output = idleStudioBenchRun();
    std::smatch found;
    if (!std::regex_search(output, found,
                           std::regex(R"(: (\d+) frames in (\d+) s, CPU ([0-9.]+) % of a core, (\d+) wake-ups, (\d+) pixels)"))) {
      state.SkipWithError(("the idle studio run failed:\n" + output).c_str());
      return;
    }
    state.counters["frames"] = std::stod(found[1]);
    state.counters["seconds"] = std::stod(found[2]);
    state.counters["cpu_percent"] = std::stod(found[3]);
    state.counters["wakeups"] = std::stod(found[4]);
    state.counters["pixels_per_frame"] = std::stod(found[5]);
  }
}
BENCHMARK(BM_IdleStudioCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
