// Goal: the studio program's resident size at the end of a 10-minute run of edits, preview
// reloads, chat turns and project switches within 10 % of where it settled (after the first two
// minutes). TOVIK_SOAK_MINUTES sets another length. The guest's own soak is editor_bench's
// guest reload soak.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string soakMinutes() {
  const char* wanted = std::getenv("TOVIK_SOAK_MINUTES");
  return wanted != nullptr && std::atoi(wanted) > 0 ? std::to_string(std::atoi(wanted)) : "10";
}

// The studio program of this build under its own X server, driven by the soak script as a user
// works (scripts/studio_soak.sh); the figures are the script's last line.
void BM_StudioOverTenMinutesOfWork(benchmark::State& state) {
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string command = "DISPLAY= WAYLAND_DISPLAY= " + std::string(TOVIK_SOURCE_DIR) +
                              "/scripts/studio_soak.sh " + buildDir.string() + " " + soakMinutes() + " 2>&1";
  for (auto _ : state) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> chunk{};
      while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
      pclose(pipe);
    }
    const std::size_t at = output.rfind("studio resident: ");
    double settled = 0, end = 0, growth = 0, rounds = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "studio resident: settled %lf MB, end %lf MB, growth %lf %% over %lf rounds",
                    &settled, &end, &growth, &rounds) != 4) {
      state.SkipWithError(("the soak run failed:\n" + output).c_str());
      return;
    }
    state.counters["studio_rss_settled_MB"] = settled;
    state.counters["studio_rss_end_MB"] = end;
    state.counters["growth_pct"] = growth;
    state.counters["growth_goal_pct"] = 10;
    state.counters["rounds"] = rounds;
  }
}
BENCHMARK(BM_StudioOverTenMinutesOfWork)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
