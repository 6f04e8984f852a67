// The studio's git service starts the engine when it is made, so that the first refresh of a
// project finds it running instead of waiting for its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/services/git/git_service.h"
#include "git/sidecar/sidecar_git_engine.h"

namespace tovik::editor {
namespace {

void settleOf(base::EventLoop& loop, base::Future<void> future) {
  auto watch = [](base::Future<void> awaited, base::EventLoop& on) -> base::Future<void> {
    try {
      co_await awaited;
    } catch (...) {
    }
    on.stop();
  }(future, loop);
  loop.run();
  future.get();
}

void runLoopUntil(base::EventLoop& loop, const std::function<bool()>& done) {
  for (int i = 0; i < 3000 && !done(); ++i) {
    base::Timer tick(std::chrono::milliseconds(10), [&loop] { loop.stop(); });
    loop.run();
  }
}

TEST(GitServiceStart, TheEngineRunsBeforeAProjectOpensAndServesItsFirstRefresh) {
  setenv("TOVIK_GIT_BIN", TOVIK_GIT_ENGINE, 1);
  base::TempDir home("git-service-start");
  const std::string root = home.path() + "/project";
  std::filesystem::create_directories(root);
  ASSERT_EQ(std::system(("cd '" + root +
                         "' && git init -q -b main && echo a > a.txt && git add a.txt && "
                         "git -c user.name=a -c user.email=a@a commit -qm a && echo b >> a.txt")
                            .c_str()),
            0);
  base::EventLoop loop;
  ProjectHistory history(home.path() + "/projects.json");
  EditorProjectState projectState(history);
  GitService service(projectState, nullptr);
  settleOf(loop, service.engineStarted());
  ASSERT_TRUE(service.engine().client().running());

  int starts = 0;
  auto counting = service.engine().client().events().listen([&starts](const git::GitEngineEvent& event) {
    if (event.kind == git::GitEngineEventKind::started) ++starts;
  });
  base::detach(projectState.setProjectRoot(root, RememberProject::no));
  GitSession& session = service.session();
  runLoopUntil(loop, [&] { return session.status().branch == std::optional<std::string>("main"); });
  ASSERT_EQ(session.status().branch, std::optional<std::string>("main"));
  EXPECT_TRUE(std::any_of(session.changes().begin(), session.changes().end(), [](const GitChangeRow& row) {
    return row.path == "a.txt" && row.kind == "modified";
  }));
  EXPECT_EQ(starts, 0) << "the first refresh started an engine of its own";
  settleOf(loop, service.dispose());
  projectState.dispose();
}

// The engine starts while its path is probed; a program the probe refuses is stopped, and git is off.
TEST(GitServiceStart, AProgramThatIsNoEngineLeavesGitOff) {
  setenv("TOVIK_GIT_BIN", "/bin/true", 1);
  base::TempDir home("git-service-refused");
  const std::string root = home.path() + "/project";
  std::filesystem::create_directories(root);
  ASSERT_EQ(std::system(("cd '" + root + "' && git init -q -b main").c_str()), 0);
  base::EventLoop loop;
  ProjectHistory history(home.path() + "/projects.json");
  EditorProjectState projectState(history);
  GitService service(projectState, nullptr);
  settleOf(loop, service.engineStarted());
  EXPECT_FALSE(service.engine().hasEngine());
  base::detach(projectState.setProjectRoot(root, RememberProject::no));
  GitSession& session = service.session();
  runLoopUntil(loop, [&] { return !session.available(); });
  EXPECT_FALSE(session.available());
  EXPECT_EQ(session.state(), GitSessionState::noRepo);
  settleOf(loop, service.dispose());
  projectState.dispose();
  setenv("TOVIK_GIT_BIN", TOVIK_GIT_ENGINE, 1);
}

}  // namespace
}  // namespace tovik::editor
