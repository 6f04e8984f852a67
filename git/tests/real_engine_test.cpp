// The typed operations over the real engine program and a repository the git command line made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/files/temp_dir.h"
#include "git/protocol/git_error.h"
#include "git/sidecar/sidecar_git_engine.h"

namespace tovik::git {
namespace {

template <class T>
T await(base::EventLoop& loop, base::Future<T> future) {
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

void run(const std::string& folder, const std::string& command) {
  ASSERT_EQ(std::system(("cd '" + folder + "' && " + command + " >/dev/null 2>&1").c_str()), 0) << command;
}

TEST(RealEngine, StatusCommitAndLogThroughTheClient) {
  base::EventLoop loop;
  base::TempDir temp;
  const std::string repo = (std::filesystem::path(temp.path()) / "repo").string();
  std::filesystem::create_directories(repo);
  run(repo,
      "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
      "echo one > a.txt && git add a.txt && git commit -qm first && echo two >> a.txt && echo n > b.txt && "
      "echo c > c.txt && git add -N c.txt");
  SidecarGitEngine engine(std::string(TOVIK_GIT_ENGINE), {});
  std::shared_ptr<GitRepo> opened = await(loop, engine.open(repo));
  const GitStatus status = await(loop, opened->status());
  EXPECT_EQ(status.branch, "main");
  ASSERT_EQ(status.changes().size(), 3u);
  EXPECT_EQ(status.changes()[0].kind(), "modified");
  EXPECT_EQ(status.changes()[1].kind(), "added");
  // Meant to be added (`git add -N`): added in the working tree, as the command line tells it.
  EXPECT_EQ(status.changes()[2].worktree, "added");
  EXPECT_EQ(status.changes()[2].index, "none");
  EXPECT_EQ(status.changes()[2].kind(), "added");
  const GitCommitResult commit = await(loop, opened->commit("Second change", std::nullopt));
  EXPECT_EQ(commit.filesChanged, 3);
  const GitLog log = await(loop, opened->log(200));
  ASSERT_EQ(log.commits.size(), 2u);
  EXPECT_EQ(log.commits[0].summary, "Second change");
  EXPECT_EQ(log.commits[0].oid, commit.oid);
  try {
    await(loop, opened->commit("Nothing", std::nullopt));
    ADD_FAILURE() << "an empty commit went through";
  } catch (const GitError& error) {
    EXPECT_EQ(error.code(), GitErrorCode::nothingToCommit);
  }
  await(loop, engine.dispose());
}

// A repository a caller still holds when the studio ends its engine fails its calls instead of
// reaching into the engine's freed client.
TEST(RealEngine, ARepositoryOutlivingItsEngineFailsItsCalls) {
  base::EventLoop loop;
  base::TempDir temp;
  run(temp.path(), "git init -q -b main");
  auto engine = std::make_unique<SidecarGitEngine>(std::string(TOVIK_GIT_ENGINE), nullptr);
  std::shared_ptr<GitRepo> opened = await(loop, engine->open(temp.path()));
  await(loop, engine->dispose());
  engine.reset();
  try {
    await(loop, opened->status());
    ADD_FAILURE() << "a status went through without an engine";
  } catch (const GitError& error) {
    EXPECT_EQ(error.code(), GitErrorCode::engineMissing);
  }
}

TEST(RealEngine, NoEngineFailsEveryOperation) {
  base::EventLoop loop;
  SidecarGitEngine engine(std::nullopt, {});
  try {
    await(loop, engine.open("/tmp"));
    ADD_FAILURE();
  } catch (const GitError& error) {
    EXPECT_EQ(error.code(), GitErrorCode::engineMissing);
    EXPECT_EQ(error.message(), "this build of the editor ships no git engine");
  }
  await(loop, engine.dispose());
}

}  // namespace
}  // namespace tovik::git
