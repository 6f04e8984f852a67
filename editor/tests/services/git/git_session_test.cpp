// The git session over the real engine and repositories the git command line made.
#include "git/session/git_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/timer.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/editor_locale.h"
#include "editor/services/git/git_state_report.h"
#include "editor/services/git/screen_snapshots.h"
#include "git/session/git_error_name.h"
#include "git/messages/commit_message_service.h"
#include "git/protocol/git_error.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "project/changes/commit_message.h"

namespace tovik::editor {
namespace {

void finish(base::EventLoop& loop, base::Future<void> future) {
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

// Runs the loop until `future` settles, however it ends (a call dropped with its project breaks).
void settle(base::EventLoop& loop, base::Future<void> future) {
  try {
    finish(loop, std::move(future));
  } catch (const std::exception&) {
  }
}

// Runs the loop until `done` holds, for work the session starts without being awaited.
void waitUntil(base::EventLoop& loop, const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    base::Timer tick(std::chrono::milliseconds(10), [&loop] { loop.stop(); });
    loop.run();
  }
}

void sh(const std::string& folder, const std::string& command) {
  ASSERT_EQ(std::system(("cd '" + folder + "' && (" + command + ") >/dev/null 2>&1").c_str()), 0) << command;
}

class GitSessionTest : public ::testing::Test {
 protected:
  std::string folder(const std::string& name) {
    const std::string path = (std::filesystem::path(temp.path()) / name).string();
    std::filesystem::create_directories(path);
    return path;
  }

  base::EventLoop loop;
  base::TempDir temp{"git-session"};
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};

  ~GitSessionTest() override { finish(loop, engine.dispose()); }
};

TEST_F(GitSessionTest, OpensTheProjectListsChangesAndCommitsWithTheDraft) {
  const std::string root = folder("project");
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && echo one > a.txt && git add -A && git commit -qm first && "
     "git checkout -qb side && echo s > s.txt && git add s.txt && git commit -qm side && git checkout -q "
     "main && "
     "echo two >> a.txt");
  finish(loop, session.onProjectRoot(root));
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(session.status().branch, "main");
  // The required ignore lines went in, so the ignore file is a change beside the edit.
  ASSERT_EQ(session.changes().size(), 2u);
  EXPECT_EQ(session.changes()[0].path, ".gitignore");
  EXPECT_EQ(session.changes()[1].path, "a.txt");
  EXPECT_EQ(session.changes()[1].kind, "modified");
  ASSERT_EQ(session.graph().size(), 2u);
  EXPECT_EQ(session.graph()[0].commit.summary, "side");
  EXPECT_EQ(session.graph()[1].mainLane, 0);

  session.setMessage("Second line of a");
  const std::string draft = root + "/.tovik/git-message.txt";
  // The draft is written off the interface thread, a moment later.
  waitUntil(loop, [&] { return std::filesystem::exists(draft) && base::readFile(draft) == "Second line of a"; });
  EXPECT_EQ(base::readFile(draft), "Second line of a");
  finish(loop, session.commit("  Second line of a \n"));
  EXPECT_EQ(session.outcome(), GitOutcome::committed);
  EXPECT_EQ(session.outcomeLabel(), "2");
  EXPECT_TRUE(session.changes().empty());
  EXPECT_EQ(session.message(), "");
  waitUntil(loop, [&] { return !std::filesystem::exists(draft); });
  EXPECT_FALSE(std::filesystem::exists(draft));
  EXPECT_EQ(session.graph().size(), 3u);
  base::Json report = base::Json::object();
  addGitState(report, session);
  EXPECT_EQ(report["git"]["branch"], "main");
  EXPECT_EQ(report["git"]["head"], "Second line of a");

  finish(loop, session.commit("Nothing left"));
  EXPECT_EQ(session.error(), "nothingToCommit");
  EXPECT_EQ(session.state(), GitSessionState::error);
}

TEST_F(GitSessionTest, AFolderWithoutARepositoryCanBecomeOne) {
  const std::string root = folder("plain");
  sh(root, "echo x > x.txt");
  finish(loop, session.onProjectRoot(root));
  EXPECT_EQ(session.state(), GitSessionState::noRepo);
  EXPECT_TRUE(session.available());
  finish(loop, session.initRepository());
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(session.status().branch, "main");
  EXPECT_TRUE(base::readFile(root + "/.gitignore").starts_with(".tovik/\n"));
  EXPECT_EQ(session.changes().size(), 2u);
  EXPECT_TRUE(session.graph().empty());
}

TEST_F(GitSessionTest, BranchesAreCreatedFromTheDefaultBranchAndSwitchedWithTheChanges) {
  const std::string root = folder("project");
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && echo one > a.txt && git add -A && git commit -qm first && "
     "git checkout -qb old && echo o > o.txt && git add o.txt && git commit -qm old && echo two >> a.txt");
  finish(loop, session.onProjectRoot(root));
  // The current branch comes first, then the default one.
  EXPECT_EQ(session.branches(), (std::vector<std::string>{"old", "main"}));

  // Made at main, not at the checked-out branch, and the edit comes along.
  finish(loop, session.createFeature("  new   header "));
  EXPECT_EQ(session.outcome(), GitOutcome::switched);
  EXPECT_EQ(session.status().branch, "feature/new-header");
  EXPECT_FALSE(std::filesystem::exists(root + "/o.txt"));
  // The ignore file's required lines are a change beside the edit.
  ASSERT_EQ(session.changes().size(), 2u);
  EXPECT_EQ(session.changes()[1].path, "a.txt");
  EXPECT_EQ(session.branches().size(), 3u);

  finish(loop, session.switchBranch("main"));
  EXPECT_EQ(session.status().branch, "main");
  EXPECT_EQ(session.outcomeLabel(), "main");
  EXPECT_EQ(session.changes().size(), 2u);
  finish(loop, session.switchBranch("missing"));
  EXPECT_EQ(session.status().branch, "main");
  EXPECT_TRUE(session.error().has_value());
}

// Records what each render of a picture was given: the source and its imported part.
struct PictureRecorder {
  std::vector<std::string> sources;
  std::vector<std::string> parts;
  OffscreenScreenSnapshots::Renderer renderer() {
    return [this](SnapshotRender job) {
      sources.push_back(job.source);
      parts.push_back(job.importLoader ? (*job.importLoader)("parts").get().value_or("?") : "-");
      SnapshotPicture picture;
      picture.rgba.assign(std::size_t(kSnapshotWidth) * kSnapshotHeight * 4, sources.size() % 2 ? 0 : 255);
      picture.png = {1};
      return base::makeReadyFuture(std::optional<SnapshotPicture>(std::move(picture)));
    };
  }
};

TEST_F(GitSessionTest, ASelectedCommitsPicturesReadBothSidesFromTheirOwnRevisions) {
  const std::string root = folder("pictures");
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && mkdir tovik && printf 'import \"parts\"\\nText \"one\"\\n' > "
     "tovik/main.tovik && printf 'p1\\n' > tovik/parts.tovik && git add -A && git commit -qm first && "
     "printf 'import \"parts\"\\nText \"two\"\\n' > tovik/main.tovik && printf 'p2\\n' > tovik/parts.tovik "
     "&& "
     "git commit -qam second && printf 'p3\\n' > tovik/parts.tovik && git commit -qam third");
  PictureRecorder recorder;
  OffscreenScreenSnapshots snapshots(
      [](const std::string& path) -> std::optional<std::string> {
        return std::filesystem::exists(path) ? std::optional(base::readTextFile(path)) : std::nullopt;
      },
      recorder.renderer());
  session.setSnapshots(&snapshots);
  finish(loop, session.onProjectRoot(root));
  ASSERT_EQ(session.graph().size(), 3u);
  const std::string second = session.graph()[1].commit.oid;
  finish(loop, session.select(second));
  waitUntil(loop, [&] { return session.pictureStateOf("tovik/main.tovik") == "ready"; });
  ASSERT_EQ(session.pictureStateOf("tovik/main.tovik"), "ready");
  ASSERT_NE(session.pictureOf("tovik/main.tovik"), nullptr);
  // The import changed again since; each side still reads the one of its revision.
  ASSERT_GE(recorder.sources.size(), 2u);
  EXPECT_EQ(recorder.sources[0], "import \"parts\"\nText \"one\"\n");
  EXPECT_EQ(recorder.sources[1], "import \"parts\"\nText \"two\"\n");
  EXPECT_EQ(recorder.parts[0], "p1\n");
  EXPECT_EQ(recorder.parts[1], "p2\n");
  waitUntil(loop, [&] {
    return !session.pictureStateOf("tovik/parts.tovik").empty() &&
           session.pictureStateOf("tovik/parts.tovik") != "rendering";
  });
  session.setSnapshots(nullptr);
}

// The working tree's "before" is drawn from the commit HEAD names now: after a commit made in a
// terminal, the next change's before is that commit's screen, not the one of the old HEAD.
TEST_F(GitSessionTest, TheBeforePictureFollowsTheCommitHeadNames) {
  const std::string root = folder("before");
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && mkdir tovik && printf 'import \"parts\"\\nText \"one\"\\n' > "
     "tovik/main.tovik && printf 'p1\\n' > tovik/parts.tovik && git add -A && git commit -qm first && "
     "printf 'import \"parts\"\\nText \"two\"\\n' > tovik/main.tovik");
  PictureRecorder recorder;
  OffscreenScreenSnapshots snapshots(
      [](const std::string& path) -> std::optional<std::string> {
        return std::filesystem::exists(path) ? std::optional(base::readTextFile(path)) : std::nullopt;
      },
      recorder.renderer());
  session.setSnapshots(&snapshots);
  finish(loop, session.onProjectRoot(root));
  waitUntil(loop, [&] { return session.pictureStateOf("tovik/main.tovik") == "ready"; });
  ASSERT_GE(recorder.parts.size(), 1u);
  EXPECT_EQ(recorder.parts[0], "p1\n");
  // A commit in a terminal moves HEAD to a tree whose import differs.
  sh(root,
     "printf 'p2\\n' > tovik/parts.tovik && git commit -qam second && "
     "printf 'import \"parts\"\\nText \"three\"\\n' > tovik/main.tovik");
  recorder.sources.clear();
  recorder.parts.clear();
  finish(loop, session.refreshNow());
  waitUntil(loop, [&] { return recorder.sources.size() >= 2; });
  ASSERT_GE(recorder.sources.size(), 2u);
  EXPECT_EQ(recorder.sources[0], "import \"parts\"\nText \"two\"\n");
  EXPECT_EQ(recorder.parts[0], "p2\n");
  session.setSnapshots(nullptr);
}

// A rebase a terminal stopped is one Abort can abandon, and once a terminal finishes it the
// session holds no conflict rows.
TEST_F(GitSessionTest, ARebaseATerminalStartedIsAbandonedHereOrFinishedThere) {
  const std::string root = folder("terminal");
  const std::string stop =
      "git checkout -q side && (git rebase -q main || true) && test -d .git/rebase-merge";
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && echo one > a.txt && git add -A && git commit -qm first && "
     "git checkout -qb side && echo side > a.txt && git commit -qam side && git checkout -q main && "
     "echo main > a.txt && git commit -qam main && " +
         stop);
  finish(loop, session.onProjectRoot(root));
  waitUntil(loop, [&] { return session.conflictRows().size() == 1; });
  EXPECT_EQ(session.state(), GitSessionState::conflicts);
  EXPECT_EQ(session.conflictSource(), "rebase");
  session.askAbort();
  ASSERT_TRUE(session.pending());
  finish(loop, session.confirmPending());
  EXPECT_FALSE(std::filesystem::exists(root + "/.git/rebase-merge"));
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(session.status().branch, "side");
  sh(root, stop);
  finish(loop, session.refreshNow());
  waitUntil(loop, [&] { return session.conflictRows().size() == 1; });
  sh(root, "echo both > a.txt && git add a.txt && GIT_EDITOR=true git rebase --continue");
  finish(loop, session.refreshNow());
  EXPECT_TRUE(session.conflictRows().empty());
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(session.conflictSource(), "");
}

TEST_F(GitSessionTest, APictureDroppedForANewerFileViewIsDrawnAgain) {
  const std::string root = folder("redrawn");
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && mkdir tovik && printf 'Text \"one\"\\n' > tovik/main.tovik && "
     "git add -A && git commit -qm first && printf 'Text \"two\"\\n' > tovik/main.tovik");
  // Every render waits until the test lets it finish.
  std::vector<std::shared_ptr<base::Promise<std::optional<SnapshotPicture>>>> held;
  OffscreenScreenSnapshots snapshots(nullptr, [&held](SnapshotRender) {
    held.push_back(std::make_shared<base::Promise<std::optional<SnapshotPicture>>>());
    return held.back()->future();
  });
  const auto release = [&held] {
    for (const auto& render : held) {
      if (render->isCompleted()) continue;
      SnapshotPicture picture;
      picture.rgba.assign(std::size_t(kSnapshotWidth) * kSnapshotHeight * 4, 255);
      picture.png = {1};
      render->setValue(std::move(picture));
    }
  };
  session.setSnapshots(&snapshots);
  finish(loop, session.onProjectRoot(root));
  waitUntil(loop, [&] { return !held.empty(); });
  ASSERT_EQ(session.pictureStateOf("tovik/main.tovik"), "rendering");
  // A newer view of the files while the first drawing is under way drops that drawing's result.
  (void)session.showFiles();
  for (int i = 0; i < 20 && session.pictureStateOf("tovik/main.tovik") != "ready"; ++i) {
    release();
    waitUntil(loop, [&] { return session.pictureStateOf("tovik/main.tovik") == "ready"; });
  }
  EXPECT_EQ(session.pictureStateOf("tovik/main.tovik"), "ready");
  session.setSnapshots(nullptr);
}

// What `git status --porcelain` lists in `folder`, sorted: the command is the judge.
std::vector<std::string> porcelainPaths(const std::string& folder) {
  std::vector<std::string> paths;
  if (FILE* pipe = popen(("git -C '" + folder + "' status --porcelain").c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (text.size() > 3) paths.push_back(text.substr(3));
    }
    pclose(pipe);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<std::string> changedPaths(const GitSession& session) {
  std::vector<std::string> paths;
  for (const GitChangeRow& row : session.changes()) paths.push_back(row.path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The first status is read beside the open, or before it while the project is on its way. A second
// project opened while the first one's answers are coming shows its own changes, never the first
// one's, and both lists are the command's.
TEST_F(GitSessionTest, AProjectOpenedWhileAnotherIsReadShowsOnlyItsOwnChanges) {
  const std::string ignored =
      "printf '%s\\n' .tovik/ '.claude/skills/tovik-*/' '.claude/rules/tovik-*.md' '.claude/agents/tovik-*.md' "
      ".mcp.json .claude/settings.local.json > .gitignore";
  const std::string first = folder("first");
  const std::string second = folder("second");
  for (const std::string& root : {first, second})
    sh(root, "git init -q -b main && git config user.name Tester && git config user.email t@example.com && " +
                 ignored + " && echo one > a.txt && echo two > b.txt && git add -A && git commit -qm first");
  sh(first, "echo edited >> a.txt");
  sh(second, "echo edited >> b.txt && echo new > c.txt");
  const std::vector<std::string> firstPaths = porcelainPaths(first);
  const std::vector<std::string> secondPaths = porcelainPaths(second);
  ASSERT_NE(firstPaths, secondPaths);

  finish(loop, session.onProjectRoot(first));
  EXPECT_EQ(changedPaths(session), firstPaths);

  bool firstShownForSecond = false;
  quillon::ListenerHandle watch = session.addListener([&] {
    if (session.root() == second && !session.changes().empty() && changedPaths(session) == firstPaths)
      firstShownForSecond = true;
  });
  base::Future<void> stale = session.onProjectRoot(first);
  finish(loop, session.onProjectRoot(second));
  EXPECT_EQ(session.root(), second);
  EXPECT_EQ(changedPaths(session), secondPaths);
  // The first project's answers came back meanwhile and found the session on another project: its
  // open ended there, abandoned.
  settle(loop, stale);
  EXPECT_EQ(changedPaths(session), secondPaths);
  EXPECT_FALSE(firstShownForSecond);

  // Reads asked for a project on its way serve that project only.
  session.prepareProjectRoot(first);
  finish(loop, session.onProjectRoot(second));
  EXPECT_EQ(changedPaths(session), secondPaths);
  EXPECT_FALSE(firstShownForSecond);
  session.prepareProjectRoot(first);
  finish(loop, session.onProjectRoot(first));
  EXPECT_EQ(changedPaths(session), firstPaths);
}

TEST(GitFeatureBranchName, RunsOfSpaceBecomeOneDashUnderOnePrefix) {
  EXPECT_EQ(GitSession::featureBranchName("new header"), "feature/new-header");
  EXPECT_EQ(GitSession::featureBranchName(" a \t b\n"), "feature/a-b");
  EXPECT_EQ(GitSession::featureBranchName("feature/x y"), "feature/x-y");
  EXPECT_EQ(GitSession::featureBranchName("   "), "");
}

TEST(GitSessionWithoutEngine, GitIsOff) {
  base::EventLoop loop;
  base::TempDir temp{"git-session"};
  git::SidecarGitEngine none(std::nullopt, {});
  GitSession session([&]() -> git::SidecarGitEngine& { return none; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale});
  finish(loop, session.onProjectRoot(temp.path()));
  EXPECT_FALSE(session.available());
  EXPECT_EQ(session.state(), GitSessionState::noRepo);
}

TEST(GitErrorNames, ReasonsOfTheWindow) {
  using git::GitErrorCode;
  EXPECT_EQ(gitErrorName(git::GitError(GitErrorCode::remoteRejected, "")), "rejected");
  EXPECT_EQ(gitErrorName(git::GitError(GitErrorCode::io, "")), "unknown");
  EXPECT_EQ(gitErrorName(git::GitError(GitErrorCode::hostKeyRejected, "")), "hostUnknown");
  EXPECT_EQ(gitErrorName(git::GitError(GitErrorCode::identityMissing, "")), "noAuthor");
}

TEST_F(GitSessionTest, ProposesAMessageFromTheChangesFactsWithTheDraftAsItsNote) {
  const std::string root = folder("messages");
  sh(root,
     "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
     "printf '.tovik/\\n' > .gitignore && echo one > a.txt && git add -A && git commit -qm first && "
     "echo two >> a.txt && echo new > b.txt");
  finish(loop, session.onProjectRoot(root));
  auto allFacts = [this] {
    return !session.changes().empty() && std::ranges::all_of(session.changes(), [](const GitChangeRow& row) {
      return row.facts.has_value();
    });
  };
  waitUntil(loop, allFacts);
  ASSERT_TRUE(allFacts());
  const GitChangeRow& edited = session.changes()[1];
  ASSERT_EQ(edited.path, "a.txt");
  EXPECT_EQ(edited.facts->linesAdded, 1);
  EXPECT_EQ(session.changes()[2].facts->status, "added");

  // Without a service the plain message is proposed, and the window is told why.
  finish(loop, session.generateMessage());
  EXPECT_EQ(session.messageNote(), "no backend");
  EXPECT_FALSE(session.generating());
  std::vector<project::ChangeFacts> facts;
  for (const GitChangeRow& row : session.changes()) facts.push_back(*row.facts);
  EXPECT_EQ(session.message(), project::fallbackCommitMessage(facts, editorLocale()));

  std::string asked;
  session.setCommitMessages(std::make_shared<git::CommitMessageService>(
      [] { return std::string("claude"); },
      [&asked](std::string) {
        return base::makeReadyFuture(
            std::optional<git::CommitAsker>(git::CommitAsker([&asked](std::string, std::string user) {
              asked = user;
              return base::makeReadyFuture(std::string("Describe a and b\n"));
            })));
      }));
  session.setMessage("keep the second line");
  const int revision = session.messageRevision();
  finish(loop, session.generateMessage());
  EXPECT_EQ(session.message(), "Describe a and b");
  EXPECT_GT(session.messageRevision(), revision);
  EXPECT_EQ(session.messageNote(), "");
  const std::string draft = root + "/.tovik/git-message.txt";
  waitUntil(loop, [&] { return std::filesystem::exists(draft) && base::readFile(draft) == "Describe a and b"; });
  EXPECT_EQ(base::readFile(draft), "Describe a and b");
  EXPECT_NE(asked.find("keep the second line"), std::string::npos);
  EXPECT_NE(asked.find("Project: messages"), std::string::npos);
  EXPECT_NE(asked.find("a.txt"), std::string::npos);
}

// A repository with a commit, a second branch at it and an edit; its author is `who`.
void makeProject(const std::string& root, const std::string& branch, const std::string& who) {
  const std::string author =
      "git config user.name " + who + " && git config user.email " + who + "@example.com";
  sh(root, "git init -q -b " + branch + " && " + author +
               " && printf '.tovik/\\n' > .gitignore && echo one > a.txt && git add -A && git "
               "commit -qm first && git branch side && echo two >> a.txt");
}

// The class: a coroutine of the session that resumes after a wait writes into whatever the session
// holds then. An operation begun in one project and still waiting on the engine when another opens
// shows nothing there: no outcome, no question, no busy state, the new project's branch.
TEST_F(GitSessionTest, AnOperationLeftWaitingByAProjectSwitchShowsNothingInTheNextProject) {
  struct Case {
    const char* name;
    std::function<base::Future<void>(GitSession&)> start;
  };
  const std::vector<Case> cases = {
      {"commit", [](GitSession& on) { return on.commit("Left behind"); }},
      {"new branch", [](GitSession& on) { return on.createFeature("left"); }},
      {"switch", [](GitSession& on) { return on.switchBranch("side"); }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string first = folder("first" + std::to_string(i));
    const std::string next = folder("next" + std::to_string(i));
    makeProject(first, "main", "Ann");
    makeProject(next, "trunk", "Bob");
    finish(loop, session.onProjectRoot(first));
    ASSERT_EQ(session.state(), GitSessionState::ready);
    base::Future<void> left = cases[i].start(session);
    finish(loop, session.onProjectRoot(next));
    settle(loop, left);
    EXPECT_FALSE(session.outcome().has_value());
    EXPECT_FALSE(session.pending().has_value());
    EXPECT_EQ(session.busyOp(), "");
    EXPECT_EQ(session.state(), GitSessionState::ready);
    EXPECT_EQ(session.status().branch, "trunk");
    EXPECT_EQ(session.author().name, "Bob");
  }
}

// A session that ends while its calls wait on the engine runs no line after them: it tells no
// listener; one freed meanwhile is not written to (what the sanitizers see).
TEST_F(GitSessionTest, ASessionThatEndsWhileItsCallsWaitRunsNothingAfterThem) {
  for (const bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "freed" : "disposed");
    const std::string root = folder(freed ? "freed" : "disposed");
    makeProject(root, "main", "Ann");
    auto ended = std::make_unique<GitSession>([this]() -> git::SidecarGitEngine& { return engine; },
                                              [] { return WorktreeBuffers{}; },
                                              GitSessionEnvironment{printDiagnosticLine, editorLocale});
    finish(loop, ended->onProjectRoot(root));
    ASSERT_EQ(ended->graph().size(), 1u);
    const std::string commit = ended->graph()[0].commit.oid;
    int told = 0;
    quillon::ListenerHandle listening = ended->addListener([&told] { ++told; });
    std::vector<base::Future<void>> waiting;
    waiting.push_back(ended->commit("Never shown"));
    waiting.push_back(ended->refreshNow());
    waiting.push_back(ended->setAuthor("Carl", "carl@example.com"));
    waiting.push_back(ended->select(commit));
    told = 0;
    ended->dispose();
    if (freed) {
      listening = {};
      ended.reset();
    }
    for (base::Future<void>& call : waiting) settle(loop, call);
    if (freed) continue;
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(ended->outcome().has_value());
    EXPECT_TRUE(ended->selectedFiles().empty());
    EXPECT_EQ(ended->author().name, "Ann");
  }
}

}  // namespace
}  // namespace tovik::editor
