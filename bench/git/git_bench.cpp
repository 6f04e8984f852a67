// The git client as the studio uses it: the engine's start and hello, a status of 10,000 files
// beside the git command line's own, and the history's lane layout of 10,000 commits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/async/future.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "git/models/git_graph.h"
#include "git/sidecar/git_repo.h"
#include "git/sidecar/process_sidecar_io.h"
#include "git/sidecar/sidecar_client.h"
#include "git/sidecar/sidecar_git_engine.h"

namespace {

using tovik::git::GitCommit;

template <typename T>
T settle(base::EventLoop& loop, base::Future<T> future) {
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

void run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::abort();
}

// A committed repository of 10,000 files in 100 folders, 100 of them changed since.
const std::string& bigRepository() {
  static base::TempDir folder("git-bench");
  static const std::string root = [] {
    const std::string path = folder.path() + "/big";
    for (int dir = 0; dir < 100; ++dir) {
      const std::string sub = path + "/d" + std::to_string(dir);
      std::filesystem::create_directories(sub);
      for (int file = 0; file < 100; ++file)
        std::ofstream(sub + "/f" + std::to_string(file) + ".txt") << dir << file;
    }
    run("cd '" + path +
        "' && git init -q -b main && git add -A && git -c user.name=b -c user.email=b@b commit -qm all");
    for (int dir = 0; dir < 100; ++dir)
      std::ofstream(path + "/d" + std::to_string(dir) + "/f0.txt") << "changed";
    return path;
  }();
  return root;
}

// A new engine process, its hello, and its first answer (the branches of a one-commit repository).
void BM_EngineStartAndHello(benchmark::State& state) {
  base::EventLoop loop;
  static base::TempDir folder("git-bench-small");
  const std::string root = folder.path() + "/small";
  if (!std::filesystem::exists(root))
    run("mkdir -p '" + root + "' && cd '" + root +
        "' && git init -q -b main && echo a > a && git add a && git -c user.name=b -c user.email=b@b commit "
        "-qm a");
  for (auto _ : state) {
    tovik::git::SidecarClient client(TOVIK_GIT_ENGINE, {});
    const base::Json answer = settle(loop, client.call("branches", root));
    benchmark::DoNotOptimize(answer);
    state.PauseTiming();
    settle(loop, client.dispose());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineStartAndHello)->Unit(benchmark::kMillisecond);

// A program started as the studio's client starts the engine, up to its first line.
void firstLineOf(benchmark::State& state, const std::string& program,
                 const std::vector<std::string>& arguments) {
  base::EventLoop loop;
  for (auto _ : state) {
    std::unique_ptr<tovik::git::SidecarIo> io = tovik::git::startProcessSidecar(program, arguments);
    std::string first;
    auto heard = io->standardOutput().listen(
        [&](const std::string& bytes) {
          if (first.find('\n') != std::string::npos) return;
          first += bytes;
          if (first.find('\n') != std::string::npos) loop.stop();
        },
        [](std::exception_ptr) {});
    loop.run();
    if (first.find("hello") == std::string::npos) state.SkipWithError("no hello");
    state.PauseTiming();
    io->kill();
    (void)settle(loop, io->exitCode());
    state.ResumeTiming();
  }
}

// The engine up to its hello line.
void BM_EngineHello(benchmark::State& state) { firstLineOf(state, TOVIK_GIT_ENGINE, {}); }
BENCHMARK(BM_EngineHello)->Unit(benchmark::kMillisecond);

// The peer: the smallest program that says hello, started the same way.
void BM_ProcessStartPeer(benchmark::State& state) { firstLineOf(state, "/bin/echo", {"hello"}); }
BENCHMARK(BM_ProcessStartPeer)->Unit(benchmark::kMillisecond);

void BM_StatusOf10000FilesThroughTheEngine(benchmark::State& state) {
  base::EventLoop loop;
  tovik::git::SidecarGitEngine engine(std::string(TOVIK_GIT_ENGINE), {});
  auto repo = settle(loop, engine.open(bigRepository()));
  settle(loop, repo->status());
  for (auto _ : state) {
    const tovik::git::GitStatus status = settle(loop, repo->status());
    if (status.entries.size() != 100) state.SkipWithError("the status lost changes");
  }
  settle(loop, engine.dispose());
}
BENCHMARK(BM_StatusOf10000FilesThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_StatusOf10000FilesByGitItself(benchmark::State& state) {
  const std::string command = "git -C '" + bigRepository() + "' status --porcelain=v2 --branch";
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t bytes = 0;
    while (size_t got = fread(buffer, 1, sizeof(buffer), pipe)) bytes += got;
    pclose(pipe);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_StatusOf10000FilesByGitItself)->Unit(benchmark::kMillisecond);

// Ten thousand commits: a main line, and every 20 commits a merge of a side commit that forks
// five commits further down.
std::vector<GitCommit> history(int count) {
  std::vector<GitCommit> commits;
  commits.reserve(count);
  auto add = [&commits](std::string oid, std::vector<std::string> parents) {
    GitCommit commit;
    commit.oid = std::move(oid);
    commit.parents = std::move(parents);
    commit.summary = "commit " + commit.oid;
    commits.push_back(std::move(commit));
  };
  for (int i = 0; static_cast<int>(commits.size()) < count; ++i) {
    const std::string next = "c" + std::to_string(i + 1);
    if (i % 20 == 0) {
      add("c" + std::to_string(i), {next, "s" + std::to_string(i)});
      add("s" + std::to_string(i), {"c" + std::to_string(i + 5)});
    } else {
      add("c" + std::to_string(i), {next});
    }
  }
  return commits;
}

void BM_LayoutOf10000Commits(benchmark::State& state) {
  const std::vector<GitCommit> commits = history(10000);
  std::set<std::string> main;
  for (const GitCommit& commit : commits)
    if (commit.oid[0] == 'c') main.insert(commit.oid);
  for (auto _ : state) {
    auto rows = tovik::git::layoutGitGraph(commits, main, std::string("c0"));
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_LayoutOf10000Commits)->Unit(benchmark::kMillisecond);

}  // namespace
