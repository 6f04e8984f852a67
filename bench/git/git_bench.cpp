// The git client as the studio uses it: the engine's start and hello, the status of 5,000 and
// 10,000 files (in many folders and in one), the history of 2,050 commits whole, its first 200
// rows and 200 rows after a new tip, and the git window's refresh, each beside the git command
// line's own; the first status of a project the studio opens, through its git service, beside
// the command line's whole process; and the history's lane layout of 10,000 commits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/async/future.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/services/git/git_service.h"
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

// A committed repository of `folders` × `files` files under `under`, `changed` of them changed
// since and `added` new ones beside them.
std::string statusRepository(const std::string& name, int folders, int changed, int added,
                             const std::string& under = "", int files = 100) {
  static base::TempDir folder("git-bench-status");
  const std::string path = folder.path() + "/" + name;
  if (std::filesystem::exists(path)) return path;
  const std::string top = path + "/" + under;
  for (int dir = 0; dir < folders; ++dir) {
    const std::string sub = top + "d" + std::to_string(dir);
    std::filesystem::create_directories(sub);
    for (int file = 0; file < files; ++file) std::ofstream(sub + "/f" + std::to_string(file) + ".txt") << dir << file;
  }
  run("cd '" + path + "' && git init -q -b main && git add -A && git -c user.name=b -c user.email=b@b commit -qm all");
  for (int i = 0; i < changed; ++i)
    std::ofstream(top + "d" + std::to_string(i % folders) + "/f" + std::to_string(i / folders) + ".txt") << "changed";
  for (int i = 0; i < added; ++i) std::ofstream(top + "d" + std::to_string(i % folders) + "/new" + std::to_string(i) + ".txt") << i;
  return path;
}

// The command's whole output, as a client of the git command line reads it.
std::size_t outputOf(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[65536];
  std::size_t bytes = 0;
  while (std::size_t got = fread(buffer, 1, sizeof(buffer), pipe)) bytes += got;
  pclose(pipe);
  return bytes;
}

void statusThroughTheEngine(benchmark::State& state, const std::string& root, std::size_t expected) {
  base::EventLoop loop;
  tovik::git::SidecarGitEngine engine(std::string(TOVIK_GIT_ENGINE), {});
  auto repo = settle(loop, engine.open(root));
  settle(loop, repo->status());
  for (auto _ : state) {
    const tovik::git::GitStatus status = settle(loop, repo->status());
    if (status.entries.size() != expected) state.SkipWithError("the status lost changes");
  }
  settle(loop, engine.dispose());
}

void BM_StatusOf10000FilesThroughTheEngine(benchmark::State& state) {
  statusThroughTheEngine(state, bigRepository(), 100);
}
BENCHMARK(BM_StatusOf10000FilesThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_StatusOf10000FilesByGitItself(benchmark::State& state) {
  const std::string command = "git -C '" + bigRepository() + "' status --porcelain=v2 --branch";
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_StatusOf10000FilesByGitItself)->Unit(benchmark::kMillisecond);

// Goal: at most the git command line's time, beside it.
void BM_StatusOf5000FilesThroughTheEngine(benchmark::State& state) {
  statusThroughTheEngine(state, statusRepository("s5000", 50, 50, 20), 70);
}
BENCHMARK(BM_StatusOf5000FilesThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_StatusOf5000FilesByGitItself(benchmark::State& state) {
  const std::string command =
      "git -C '" + statusRepository("s5000", 50, 50, 20) + "' status --porcelain=v2 --branch";
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_StatusOf5000FilesByGitItself)->Unit(benchmark::kMillisecond);

// The same goal where every file sits in one folder: 5,000 side by side, and 10,000 in the
// folders of one src/.
void BM_StatusOf5000FilesInOneFolderThroughTheEngine(benchmark::State& state) {
  statusThroughTheEngine(state, statusRepository("flat5000", 1, 50, 20, "", 5000), 70);
}
BENCHMARK(BM_StatusOf5000FilesInOneFolderThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_StatusOf5000FilesInOneFolderByGitItself(benchmark::State& state) {
  const std::string command =
      "git -C '" + statusRepository("flat5000", 1, 50, 20, "", 5000) + "' status --porcelain=v2 --branch";
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_StatusOf5000FilesInOneFolderByGitItself)->Unit(benchmark::kMillisecond);

void BM_StatusOf10000FilesUnderOneSrcThroughTheEngine(benchmark::State& state) {
  statusThroughTheEngine(state, statusRepository("src10000", 100, 100, 0, "src/"), 100);
}
BENCHMARK(BM_StatusOf10000FilesUnderOneSrcThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_StatusOf10000FilesUnderOneSrcByGitItself(benchmark::State& state) {
  const std::string command =
      "git -C '" + statusRepository("src10000", 100, 100, 0, "src/") + "' status --porcelain=v2 --branch";
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_StatusOf10000FilesUnderOneSrcByGitItself)->Unit(benchmark::kMillisecond);

// The 5,000 files of the status goal, apart from the others: the studio's session may add to
// what it opens (its .gitignore lines).
std::string firstStatusRepository() { return statusRepository("first5000", 50, 50, 20); }

// The studio's git service as the studio makes it, finding the engine through TOVIK_GIT_BIN
// (the benchmark's own engine unless the caller names another).
struct StudioGit {
  StudioGit() : history(home.path() + "/projects.json"), projectState(history) {
    setenv("TOVIK_GIT_BIN", TOVIK_GIT_ENGINE, 0);
    service = std::make_unique<tovik::editor::GitService>(projectState, nullptr);
  }
  base::TempDir home{"git-bench-home"};
  tovik::editor::ProjectHistory history;
  tovik::editor::EditorProjectState projectState;
  std::unique_ptr<tovik::editor::GitService> service;
};

// Opens the project as the studio does, and runs the loop until the session shows its status.
void openAndAwaitStatus(base::EventLoop& loop, StudioGit& studio, const std::string& root) {
  tovik::editor::GitSession& session = studio.service->session();
  const auto shown = [&session] { return session.status().branch == std::optional<std::string>("main"); };
  quillon::ListenerHandle listening = session.addListener([&] {
    if (shown()) loop.stop();
  });
  base::detach(studio.projectState.setProjectRoot(root, tovik::editor::RememberProject::no));
  if (!shown()) loop.run();
}

void closeStudio(base::EventLoop& loop, StudioGit& studio) {
  settle(loop, studio.service->dispose());
  studio.projectState.dispose();
}

// A project opened with the studio itself: the service is made and the project opens at once,
// so the first status waits for the engine to be found and started.
void BM_FirstStatusOfAProjectOpenedAsTheStudioStarts(benchmark::State& state) {
  base::EventLoop loop;
  const std::string root = firstStatusRepository();
  for (auto _ : state) {
    StudioGit studio;
    openAndAwaitStatus(loop, studio, root);
    state.PauseTiming();
    closeStudio(loop, studio);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStatusOfAProjectOpenedAsTheStudioStarts)->Unit(benchmark::kMillisecond);

// Goal: a project opened in a running studio shows its first status within the command line's
// whole process, beside it: the engine was started with the service, not at the first refresh.
void BM_FirstStatusOfAProjectOpenedInTheRunningStudio(benchmark::State& state) {
  base::EventLoop loop;
  const std::string root = firstStatusRepository();
  for (auto _ : state) {
    state.PauseTiming();
    StudioGit studio;
    settle(loop, studio.service->engineStarted());
    state.ResumeTiming();
    openAndAwaitStatus(loop, studio, root);
    state.PauseTiming();
    closeStudio(loop, studio);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStatusOfAProjectOpenedInTheRunningStudio)->Unit(benchmark::kMillisecond);

void BM_FirstStatusOfAProjectByGitItself(benchmark::State& state) {
  const std::string command =
      "git -C '" + firstStatusRepository() + "' status --porcelain=v2 --branch";
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_FirstStatusOfAProjectByGitItself)->Unit(benchmark::kMillisecond);

// 2,000 commits on main, a branch of 50 more from its middle and a tag every 100 commits, made
// by one fast-import.
const std::string& historyRepository() {
  static base::TempDir folder("git-bench-history");
  static const std::string root = [] {
    const std::string path = folder.path() + "/history";
    std::filesystem::create_directories(path);
    std::ofstream stream(folder.path() + "/stream");
    const auto commit = [&](const std::string& branch, int n, const std::string& from) {
      const std::string body = "line " + std::to_string(n) + "\n";
      stream << "commit refs/heads/" << branch << "\nmark :" << n << "\nauthor A <a@a> " << 1700000000 + n * 60
             << " +0000\ncommitter A <a@a> " << 1700000000 + n * 60 << " +0000\ndata 12\ncommit " << n % 10000
             << std::string(5 - std::to_string(n % 10000).size(), ' ') << "\n";
      if (!from.empty()) stream << "from " << from << "\n";
      stream << "M 100644 inline f" << n % 50 << ".txt\ndata " << body.size() << "\n" << body << "\n";
    };
    for (int n = 1; n <= 2000; ++n) {
      commit("main", n, "");
      if (n % 100 == 0) stream << "reset refs/tags/v" << n << "\nfrom :" << n << "\n\n";
    }
    for (int n = 2001; n <= 2050; ++n) commit("side", n, n == 2001 ? ":1000" : "");
    stream.close();
    run("cd '" + path + "' && git init -q -b main && git fast-import --quiet < ../stream && git checkout -q main");
    return path;
  }();
  return root;
}

constexpr const char* kLogFormat = "--format=%H%x00%P%x00%an%x00%ae%x00%at%x00%s%x00%b%x00%D";

void logThroughTheEngine(benchmark::State& state, int limit, std::size_t expected) {
  base::EventLoop loop;
  tovik::git::SidecarGitEngine engine(std::string(TOVIK_GIT_ENGINE), {});
  auto repo = settle(loop, engine.open(historyRepository()));
  settle(loop, repo->log(limit, {"--all"}));
  for (auto _ : state) {
    const tovik::git::GitLog log = settle(loop, repo->log(limit, {"--all"}));
    if (log.commits.size() != expected) state.SkipWithError("the log lost commits");
  }
  settle(loop, engine.dispose());
}

// Goal: at most the git command line's time, beside it, for the whole history and for 200 rows.
void BM_LogOfAll2050CommitsThroughTheEngine(benchmark::State& state) { logThroughTheEngine(state, 5000, 2050); }
BENCHMARK(BM_LogOfAll2050CommitsThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_LogOfAll2050CommitsByGitItself(benchmark::State& state) {
  const std::string command = "git -C '" + historyRepository() + "' log --all " + kLogFormat;
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_LogOfAll2050CommitsByGitItself)->Unit(benchmark::kMillisecond);

void BM_Log200Of2050CommitsThroughTheEngine(benchmark::State& state) { logThroughTheEngine(state, 200, 200); }
BENCHMARK(BM_Log200Of2050CommitsThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_Log200Of2050CommitsByGitItself(benchmark::State& state) {
  const std::string command = "git -C '" + historyRepository() + "' log --all -n 200 " + kLogFormat;
  for (auto _ : state) benchmark::DoNotOptimize(outputOf(command));
}
BENCHMARK(BM_Log200Of2050CommitsByGitItself)->Unit(benchmark::kMillisecond);

// A copy of the history that the log after a new tip adds to, one per reader.
std::string growingHistory(const std::string& name) {
  static base::TempDir folder("git-bench-growing");
  const std::string path = folder.path() + "/" + name;
  if (!std::filesystem::exists(path)) run("cp -r '" + historyRepository() + "' '" + path + "'");
  return path;
}

// One more commit on main, made as another program would make it (not timed).
void commitOnTop(const std::string& repo, int n) {
  run("cd '" + repo + "' && git update-ref refs/heads/main \"$(git -c user.name=b -c user.email=b@b commit-tree "
      "'HEAD^{tree}' -p HEAD -m 'on top " + std::to_string(n) + "')\"");
}

// Goal: 200 rows of a history that just gained a commit, at most the command line's time beside it.
void BM_Log200AfterANewTipThroughTheEngine(benchmark::State& state) {
  base::EventLoop loop;
  const std::string root = growingHistory("engine");
  tovik::git::SidecarGitEngine engine(std::string(TOVIK_GIT_ENGINE), {});
  auto repo = settle(loop, engine.open(root));
  settle(loop, repo->log(200, {"HEAD"}));
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    commitOnTop(root, ++n);
    state.ResumeTiming();
    const tovik::git::GitLog log = settle(loop, repo->log(200, {"HEAD"}));
    if (log.commits.size() != 200 || log.commits.front().summary != "on top " + std::to_string(n))
      state.SkipWithError("the log missed the new tip");
  }
  settle(loop, engine.dispose());
}
BENCHMARK(BM_Log200AfterANewTipThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_Log200AfterANewTipByGitItself(benchmark::State& state) {
  const std::string root = growingHistory("cli");
  const std::string command = "git -C '" + root + "' log -n 200 " + kLogFormat;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    commitOnTop(root, ++n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(outputOf(command));
  }
}
BENCHMARK(BM_Log200AfterANewTipByGitItself)->Unit(benchmark::kMillisecond);

// The git window's refresh: the status, 200 rows of history and the branches, asked together as
// the window asks them. Goal: at most the command line's three commands one after another.
void BM_GitWindowRefreshThroughTheEngine(benchmark::State& state) {
  base::EventLoop loop;
  tovik::git::SidecarGitEngine engine(std::string(TOVIK_GIT_ENGINE), {});
  auto repo = settle(loop, engine.open(statusRepository("s5000", 50, 50, 20)));
  settle(loop, repo->status());
  for (auto _ : state) {
    base::Future<tovik::git::GitStatus> status = repo->status();
    base::Future<tovik::git::GitLog> log = repo->log(200, {"HEAD"});
    base::Future<tovik::git::GitBranches> branches = repo->branches();
    benchmark::DoNotOptimize(settle(loop, status).entries.size());
    benchmark::DoNotOptimize(settle(loop, log).commits.size());
    benchmark::DoNotOptimize(settle(loop, branches));
  }
  settle(loop, engine.dispose());
}
BENCHMARK(BM_GitWindowRefreshThroughTheEngine)->Unit(benchmark::kMillisecond);

void BM_GitWindowRefreshByGitItself(benchmark::State& state) {
  const std::string at = "git -C '" + statusRepository("s5000", 50, 50, 20) + "' ";
  for (auto _ : state) {
    benchmark::DoNotOptimize(outputOf(at + "status --porcelain=v2 --branch"));
    benchmark::DoNotOptimize(outputOf(at + "log -n 200 " + kLogFormat));
    benchmark::DoNotOptimize(outputOf(at + "branch -a --format='%(refname)%00%(objectname)%00%(upstream)'"));
  }
}
BENCHMARK(BM_GitWindowRefreshByGitItself)->Unit(benchmark::kMillisecond);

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
