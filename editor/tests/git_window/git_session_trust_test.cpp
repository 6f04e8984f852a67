// The git session on a repository that names commands of its own: before the person trusts the
// project it names them and refuses what would run them; trusted, it runs them. Another
// account's repository is refused with git's reason and no offer to create one. Over the real
// engine and repositories the git command line made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/files/temp_dir.h"
#include "base/loop/timer.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/editor_locale.h"
#include "git/models/git_engine_config.h"
#include "git/session/git_session.h"
#include "git/sidecar/sidecar_git_engine.h"

namespace tovik::editor {
namespace {

namespace fs = std::filesystem;

// Turns an asynchronous call into a blocking one: a watcher coroutine stops the loop once the
// future settles, and get() then takes the result. The watcher swallows a failure so that the stop
// is still reached, or the loop would go on running.
void finish(base::EventLoop& loop, base::Future<void> future) {
  // The future and the loop come in as parameters because a coroutine keeps those in its own
  // frame; captures would die with this temporary lambda while the coroutine was still suspended.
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

// The parentheses make the redirection cover the whole command chain. A failed ASSERT returns from
// this helper only, so the calling test carries on after it.
void shell(const std::string& folder, const std::string& command) {
  ASSERT_EQ(std::system(("cd '" + folder + "' && (" + command + ") >/dev/null 2>&1").c_str()), 0) << command;
}

constexpr const char* kRepository =
    "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
    "printf '.tovik/\\n' > .gitignore && echo one > a.txt && git add -A && git commit -qm first";

class GitSessionTrustTest : public ::testing::Test {
 protected:
  GitSessionTrustTest() {
    fs::create_directories(root);
    // Stands in for the place where trust is stored: it records the folder for the test and hands
    // the engine a configuration that lists it. The configuring is detached, so this callback
    // returns without waiting for it.
    session.setTrustKeeper([this](const std::string& folder) {
      kept = folder;
      git::GitEngineConfig config;
      config.trustedFolders = {folder};
      base::detach(engine.configure(config));
    });
  }
  // The destructor body runs before any member is destroyed, so the loop is still there to carry
  // the engine's shutdown to its end.
  ~GitSessionTrustTest() override { finish(loop, engine.dispose()); }

  bool hasCommand(const std::string& setting) const {
    for (const git::GitRepoCommand& command : session.untrustedCommands())
      if (command.setting == setting) return true;
    return false;
  }

  // Order matters here: the paths are built from temp, and the session's callback refers to the
  // engine, so each is declared after what it uses and destroyed before it.
  base::EventLoop loop;
  base::TempDir temp{"git-trust"};
  std::string root = temp.path() + "/project";
  std::string marker = temp.path() + "/ran";
  std::string kept;
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};
};

TEST_F(GitSessionTrustTest, CommandsWaitForTrustAndRunOnceTheProjectIsTrusted) {
  // The hook is written after the first commit, so the setup itself can't create the marker; from
  // then on the marker exists only if the hook ran. The extra line in a.txt gives the session
  // something to commit.
  shell(root, std::string(kRepository) + " && printf '#!/bin/sh\\ntouch " + marker +
                  "\\n' > .git/hooks/pre-commit && chmod +x .git/hooks/pre-commit && echo two >> a.txt");
  finish(loop, session.onProjectRoot(root));
  ASSERT_EQ(session.state(), GitSessionState::ready);
  EXPECT_TRUE(hasCommand("hook pre-commit"));
  finish(loop, session.commit("Not yet"));
  EXPECT_EQ(session.error().value_or(""), "untrusted");
  EXPECT_NE(session.errorDetail().value_or("").find(".git/hooks/pre-commit"), std::string::npos);
  EXPECT_FALSE(fs::exists(marker));

  finish(loop, session.trustProject());
  EXPECT_EQ(kept, root);
  EXPECT_TRUE(session.untrustedCommands().empty());
  EXPECT_FALSE(session.error());
  finish(loop, session.commit("Trusted"));
  EXPECT_FALSE(session.error()) << session.errorDetail().value_or("");
  EXPECT_TRUE(fs::exists(marker));
}

TEST_F(GitSessionTrustTest, AHookThatRefusesSilentlyHasItsOwnSentence) {
  shell(root, std::string(kRepository) +
                  " && printf '#!/bin/sh\\nexit 1\\n' > .git/hooks/pre-commit && chmod +x .git/hooks/pre-commit && "
                  "echo two >> a.txt");
  finish(loop, session.onProjectRoot(root));
  finish(loop, session.trustProject());
  finish(loop, session.commit("Refused"));
  EXPECT_EQ(session.error().value_or(""), "commitStoppedSilently");
}

// The hook ends the engine, its grandparent, while git commits: the repository, read again, says
// whether the commit was recorded.
TEST_F(GitSessionTrustTest, AfterTheEngineDiesDuringACommitTheRepositorySaysWhetherItWasRecorded) {
  for (const std::string hook : {"pre-commit", "post-commit"}) {
    SCOPED_TRACE(hook);
    const std::string folder = temp.path() + "/" + hook;
    fs::create_directories(folder);
    // The single quotes keep the $ expressions for the hook. There $PPID is git, and field 4 of a
    // /proc stat line is the parent's pid: one lookup gives git's parent, the next gives the
    // process to kill. The sleep holds git inside the hook meanwhile.
    shell(folder, std::string(kRepository) + " && printf '#!/bin/sh\\nsupervisor=$(cut -d\" \" -f4 /proc/$PPID/stat)\\n"
                                             "kill -9 $(cut -d\" \" -f4 /proc/$supervisor/stat)\\nsleep 5\\n' > .git/hooks/" +
                      hook + " && chmod +x .git/hooks/" + hook + " && echo two >> a.txt");
    finish(loop, session.onProjectRoot(folder));
    finish(loop, session.trustProject());
    finish(loop, session.commit("During a crash"));
    // Git runs pre-commit before it records the commit and post-commit after, so only the second
    // pass leaves one behind.
    const bool recorded = hook == "post-commit";
    if (recorded) {
      EXPECT_EQ(session.outcome(), GitOutcome::committed) << session.error().value_or("");
    } else {
      EXPECT_EQ(session.error().value_or(""), "engineCrashedNotCommitted");
    }
    // Git itself is asked as well, apart from the session: grep exits with 0 only if the last
    // subject holds the message.
    const int logged = std::system(("cd '" + folder + "' && git log -1 --format=%s | grep -q 'During a crash'").c_str());
    EXPECT_EQ(logged == 0, recorded);
    // Both passes share one session, so the result of the first must be cleared before the second
    // is judged.
    session.dismissError();
    session.dismissOutcome();
  }
}

TEST_F(GitSessionTrustTest, AnotherAccountsRepositoryShowsGitsReasonAndNoCreate) {
  // Only root may give files to another account, so the test is skipped for other users.
  if (geteuid() != 0) GTEST_SKIP() << "needs a second account";
  // The change of owner comes last, since git would refuse the setup's own commands in a
  // repository that belongs to someone else.
  shell(root, std::string(kRepository) + " && chown -R nobody .");
  finish(loop, session.onProjectRoot(root));
  EXPECT_NE(session.state(), GitSessionState::noRepo);
  EXPECT_EQ(session.error().value_or(""), "notOwned");
  EXPECT_NE(session.errorDetail().value_or("").find("nobody"), std::string::npos);
}

}  // namespace
}  // namespace tovik::editor
