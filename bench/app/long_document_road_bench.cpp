// Goal: a cloned project whose entry document gives 40,000 screen findings has them in the
// problems list within 20 s of the project opening (the studio program of this build under its
// own X server, driven by app/tests/e2e/hostile_long_document_e2e.sh), with the preview's guest
// at full speed and at a tenth of it. With TOVIK_PEER_BUILD
// naming another build folder (main's, say), that build's studio runs the same road in turn in
// the same run, so both figures meet the same load.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The milliseconds of each step the script prints as "<step>: N ms (road N ms)", and the road's
// total as "road" and up to the listing as "road to the listing"; none when the run failed.
std::optional<std::map<std::string, double>> roadSteps(const std::string& buildDir, const std::string& variant,
                                                       std::string& output) {
  const std::string command = "DISPLAY= WAYLAND_DISPLAY= " + std::string(TOVIK_SOURCE_DIR) +
                              "/app/tests/e2e/hostile_long_document_e2e.sh " + buildDir + " " + variant + " 2>&1";
  output.clear();
  int status = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
    status = pclose(pipe);
  }
  if (status != 0) return std::nullopt;
  std::map<std::string, double> steps;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": ");
    double step = 0, road = 0;
    if (colon == std::string::npos ||
        std::sscanf(line.c_str() + colon, ": %lf ms (road %lf ms)", &step, &road) != 2)
      continue;
    const std::string name = line.substr(0, colon);
    steps[name] = step;
    steps["road"] = road;
    if (name == "the 40,000 findings listed") steps["road to the listing"] = road;
  }
  return steps;
}

// The counters' short names of the script's steps.
const std::map<std::string, std::string>& stepNames() {
  static const std::map<std::string, std::string> names = {
      {"the studio started", "started_ms"},
      {"the 40,000 findings listed", "listed_ms"},
      {"the problems pane opened", "pane_ms"},
      {"a finding shown in the pane", "shown_ms"},
      {"the typed line reached the editor", "typed_ms"},
      {"the save", "saved_ms"},
      {"road", "road_ms"},
      {"road to the listing", "listed_from_opening_ms"}};
  return names;
}

// Adds each step's milliseconds under its counter's name, `prefix` before it.
void addSteps(const std::map<std::string, double>& steps, const std::string& prefix,
              std::map<std::string, double>& sums) {
  for (const auto& [step, name] : stepNames())
    if (const auto found = steps.find(step); found != steps.end()) sums[prefix + name] += found->second;
}

// `variant` is the script's second argument: "" or "slow-guest".
void longDocumentRoad(benchmark::State& state, const std::string& variant) {
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const char* peer = std::getenv("TOVIK_PEER_BUILD");
  std::map<std::string, double> sums;
  double rounds = 0, peerFailures = 0;
  for (auto _ : state) {
    std::string output;
    const std::optional<std::map<std::string, double>> steps = roadSteps(buildDir.string(), variant, output);
    if (!steps) {
      state.SkipWithError(("the road failed:\n" + output).c_str());
      return;
    }
    ++rounds;
    addSteps(*steps, "", sums);
    if (peer == nullptr || *peer == '\0') continue;
    if (const std::optional<std::map<std::string, double>> peerSteps = roadSteps(peer, variant, output)) {
      addSteps(*peerSteps, "peer_", sums);
    } else {
      ++peerFailures;
    }
  }
  // The means over the rounds; a peer's over the rounds it finished.
  for (const auto& [name, sum] : sums) {
    const double runs = name.rfind("peer_", 0) == 0 ? rounds - peerFailures : rounds;
    if (runs > 0) state.counters[name] = sum / runs;
  }
  state.counters["listed_goal_ms"] = 20000;
  if (peer != nullptr && *peer != '\0') state.counters["peer_failed_rounds"] = peerFailures;
}

void BM_LongDocumentFromOpeningToSave(benchmark::State& state) { longDocumentRoad(state, ""); }
BENCHMARK(BM_LongDocumentFromOpeningToSave)->Iterations(3)->Unit(benchmark::kSecond);

// The preview's guest at a tenth of its speed, as on a loaded machine or a checked build.
void BM_LongDocumentWithASlowGuest(benchmark::State& state) { longDocumentRoad(state, "slow-guest"); }
BENCHMARK(BM_LongDocumentWithASlowGuest)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
