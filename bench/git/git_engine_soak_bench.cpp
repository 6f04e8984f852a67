// The git engine as a long-lived process: 100,000 status requests through the studio's client,
// four in flight as the git window and the project's sweeps send them, on a repository whose
// files go through a clean filter (the road that hands status to the git command) and beside it
// on a plain one (libgit2's own road). Prints the engine's resident size after 1,000 requests
// and at the end; goal: the end within 10 % of the first. TOVIK_SOAK_STATUSES sets the count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/when_all.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "git/sidecar/sidecar_client.h"

namespace {

constexpr int kInFlight = 4;
constexpr long kSettledAfter = 1000;

long soakCount() {
  const char* wanted = std::getenv("TOVIK_SOAK_STATUSES");
  const long count = wanted != nullptr ? std::atol(wanted) : 0;
  return count > kSettledAfter ? count : 100000;
}

template <typename T>
T settled(base::EventLoop& loop, base::Future<T> future) {
  auto watch = [](base::Future<T> awaited, base::EventLoop& on) -> base::Future<void> {
    try {
      co_await awaited;
    } catch (...) {
    }
    on.stop();
  }(future, loop);
  loop.run();
  return future.get();
}

void soakShell(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::abort();
}

// A committed repository of 20 files, one of them changed; with a clean filter ("cat", as
// git-lfs's pointer filter is for git) over its .bin files when asked.
std::string soakRepository(const std::string& name, bool cleanFilter) {
  static base::TempDir folder("git-soak-bench");
  const std::string root = folder.path() + "/" + name;
  std::filesystem::create_directories(root);
  for (int file = 0; file < 20; ++file)
    std::ofstream(root + "/f" + std::to_string(file) + (file % 2 == 0 ? ".bin" : ".txt")) << file;
  std::string setup = "cd '" + root + "' && git init -q -b main";
  if (cleanFilter)
    setup += " && git config filter.soak.clean cat && git config filter.soak.smudge cat && "
             "echo '*.bin filter=soak' > .gitattributes";
  soakShell(setup + " && git add -A && git -c user.name=b -c user.email=b@b commit -qm all && echo changed > f1.txt");
  return root;
}

// The engine process the client started: this process's child of that name.
int enginePid() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos || text.find("(tovik_git)") == std::string::npos) continue;
    int parent = 0;
    if (std::sscanf(text.c_str() + close + 1, " %*c %d", &parent) == 1 && parent == ::getpid())
      return std::atoi(pid.c_str());
  }
  return -1;
}

double residentMegabytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024.0;
  return 0;
}

void statusesHoldTheEngineFlat(benchmark::State& state, bool cleanFilter) {
  const long count = soakCount();
  const std::string root = soakRepository(cleanFilter ? "filtered" : "plain", cleanFilter);
  base::EventLoop loop;
  for (auto _ : state) {
    tovik::git::SidecarClient client(TOVIK_GIT_ENGINE, {});
    settled(loop, client.start());
    const int pid = enginePid();
    double settledMb = 0;
    for (long sent = 0; sent < count; sent += kInFlight) {
      std::vector<base::Future<base::Json>> round;
      for (int i = 0; i < kInFlight; ++i) round.push_back(client.call("status", root));
      const std::vector<base::Json> answers = settled(loop, base::whenAll(std::move(round)));
      if (answers.front()["entries"].size() != 1) {
        state.SkipWithError("the status lost the changed file");
        break;
      }
      if (sent + kInFlight == kSettledAfter) settledMb = residentMegabytes(pid);
    }
    const double endMb = residentMegabytes(pid);
    state.counters["statuses"] = static_cast<double>(count);
    state.counters["rss_at_1000_MB"] = settledMb;
    state.counters["rss_at_end_MB"] = endMb;
    state.counters["growth_pct"] = settledMb > 0 ? (endMb - settledMb) * 100.0 / settledMb : 0;
    state.counters["growth_goal_pct"] = 10;
    settled(loop, client.dispose());
  }
}

void BM_EngineOver100000StatusesWithACleanFilter(benchmark::State& state) {
  statusesHoldTheEngineFlat(state, true);
}
BENCHMARK(BM_EngineOver100000StatusesWithACleanFilter)->Unit(benchmark::kSecond)->Iterations(1);

void BM_EngineOver100000StatusesOfAPlainRepository(benchmark::State& state) {
  statusesHoldTheEngineFlat(state, false);
}
BENCHMARK(BM_EngineOver100000StatusesOfAPlainRepository)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
