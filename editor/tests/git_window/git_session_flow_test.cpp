// The git session's file views, discards and hunk undos, branch deletion, landing of feature
// branches, the author and the commit after a cloud publish, over the real engine and
// repositories the git command line made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/timer.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/git_window/git_data_rows.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/studio_shell_widget.h"
#include "editor/services/editor_locale.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "git/session/git_session.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "project/design/tovik_editor_theme.h"
#include "project/manifest/project_manifest.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "render/components/storage/tovik_session_storage.h"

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

void waitUntil(base::EventLoop& loop, const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    base::Timer tick(std::chrono::milliseconds(10), [&loop] { loop.stop(); });
    loop.run();
  }
}

std::string run(const std::string& folder, const std::string& command) {
  const std::string output = folder + "/../out.txt";
  EXPECT_EQ(std::system(("cd '" + folder + "' && (" + command + ") >'" + output + "' 2>/dev/null").c_str()),
            0)
      << command;
  std::string text = base::readTextFile(output);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

constexpr const char* kRepository =
    "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
    "printf '.tovik/\\n.claude/skills/tovik-*/\\n.claude/rules/tovik-*.md\\n.claude/agents/tovik-*.md\\n"
    ".mcp.json\\n.claude/settings.local.json\\n' > .gitignore && git add -A && git commit -qm ignore";

// project.json in memory, with the policy a test gives it.
struct MemoryManifest {
  std::optional<project::ProjectManifest> manifest = project::ProjectManifest{};
  GitProjectAccess access() {
    return {[this](const std::string&) { return manifest; },
            [this](const std::string&, project::ProjectManifest next) {
              manifest = std::move(next);
              return base::makeReadyFuture();
            }};
  }
};

class GitSessionFlowTest : public ::testing::Test {
 protected:
  GitSessionFlowTest() {
    std::filesystem::create_directories(root);
    session.setProjectAccess(project.access());
  }
  ~GitSessionFlowTest() override { finish(loop, engine.dispose()); }

  void open() { finish(loop, session.onProjectRoot(root)); }
  void confirm() { finish(loop, session.confirmPending()); }
  std::string file(const std::string& path) { return base::readTextFile(root + "/" + path); }

  base::EventLoop loop;
  base::TempDir temp{"git-flow"};
  std::string root = temp.path() + "/project";
  MemoryManifest project;
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};
};

TEST_F(GitSessionFlowTest, TypingAMessageNotifiesNothingAndOneWriterSavesTheNewestDraft) {
  run(root, kRepository);
  open();
  int notified = 0;
  auto listener = session.addListener([&notified] { ++notified; });
  const int revision = session.messageRevision();
  std::string typed;
  for (char key : std::string("Fix the header")) {
    typed += key;
    session.setMessage(typed);
  }
  EXPECT_EQ(notified, 0) << "a key rebuilds no row";
  EXPECT_EQ(session.messageRevision(), revision);
  EXPECT_EQ(session.message(), "Fix the header");
  const std::string draft = root + "/.tovik/git-message.txt";
  waitUntil(loop, [&] { return base::isFile(draft) && base::readTextFile(draft) == "Fix the header"; });
  EXPECT_EQ(base::readTextFile(draft), "Fix the header");
  session.setMessage("  ");
  waitUntil(loop, [&] { return !base::pathExists(draft); });
  EXPECT_FALSE(base::pathExists(draft)) << "a blank draft is no file";
  EXPECT_EQ(notified, 0);
}

TEST_F(GitSessionFlowTest, ADraftThatCannotBeSavedStaysInTheSessionAndTheLogSaysWhy) {
  run(root, std::string(kRepository) + " && echo in-the-way > .tovik");
  std::vector<std::string> logged;
  GitSession logging{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{[&logged](const std::string& line) { logged.push_back(line); },
                                           editorLocale}};
  logging.setProjectAccess(project.access());
  finish(loop, logging.onProjectRoot(root));
  logging.setMessage("Keep me");
  const auto saysWhy = [&] {
    return std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
      return line.rfind("[git] the commit message draft could not be saved: ", 0) == 0;
    });
  };
  waitUntil(loop, saysWhy);
  EXPECT_TRUE(saysWhy()) << "a failed save is not silent";
  EXPECT_EQ(logging.message(), "Keep me");
  EXPECT_EQ(file(".tovik"), "in-the-way\n") << "nothing is written over what stands in the way";
}

TEST_F(GitSessionFlowTest, ACommitsFilesAndTheWorkingTreesLinesShowTenAtATime) {
  run(root, std::string(kRepository) +
                " && seq 1 30 > long.txt && echo a > gone.txt && git add -A && git commit -qm lists && "
                "seq 1 30 | sed 's/^/changed /' > long.txt && git rm -q gone.txt && echo n > new.txt && "
                "git add -A && git commit -qm second && seq 1 30 > long.txt");
  open();
  waitUntil(loop, [&] { return session.lineStateOf("long.txt") == "ready"; });
  EXPECT_EQ(session.linesOf("long.txt").size(), GitSession::kShownLines);
  const int hidden = session.hiddenLinesOf("long.txt");
  EXPECT_GT(hidden, 0);
  session.toggleLines("long.txt");
  EXPECT_EQ(session.hiddenLinesOf("long.txt"), 0);
  EXPECT_EQ(session.linesOf("long.txt").size(), GitSession::kShownLines + hidden);
  finish(loop, session.toggleFold("long.txt"));
  EXPECT_TRUE(session.isFolded("long.txt"));
  EXPECT_EQ(session.lineStateOf("long.txt"), "");

  // The commit's own files with their kinds, its parent's text against its own.
  const std::string second = run(root, "git rev-parse HEAD");
  finish(loop, session.select(second));
  ASSERT_TRUE(session.selectedCommit());
  EXPECT_EQ(session.selectedCommit()->summary, "second");
  std::vector<std::pair<std::string, std::string>> files;
  for (const GitChangeRow& row : session.selectedFiles()) files.emplace_back(row.path, row.kind);
  EXPECT_EQ(files, (std::vector<std::pair<std::string, std::string>>{
                       {"gone.txt", "deleted"}, {"long.txt", "modified"}, {"new.txt", "added"}}));
  EXPECT_EQ(session.lineStateOf("new.txt"), "ready");
  EXPECT_EQ(session.linesOf("new.txt").front().text, "n");
  EXPECT_FALSE(session.isFolded("long.txt"));

  finish(loop, session.select("changes"));
  EXPECT_FALSE(session.selectedCommit());
  EXPECT_TRUE(session.selectedFiles().empty());
}

TEST_F(GitSessionFlowTest, AListOfMoreThanThirtyFilesOpensFolded) {
  for (const int count : {30, 31}) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    run(root, std::string(kRepository) + " && for i in $(seq 1 " + std::to_string(count) +
                  "); do echo $i > f$i.txt; done");
    open();
    finish(loop, session.showFiles());
    EXPECT_EQ(session.isFolded("f1.txt"), count > 30) << count;
    EXPECT_EQ(session.lineStateOf("f1.txt"), count > 30 ? "" : "ready") << count;
  }
}

TEST_F(GitSessionFlowTest, DiscardingPutsEachKindOfFileBackAndRefusesABinaryOne) {
  run(root,
      std::string(kRepository) +
          " && echo keep > kept.txt && echo old > old.txt && printf 'a\\0b' > blob.bin && git add -A && "
          "git commit -qm files && echo edit >> kept.txt && git mv old.txt moved.txt && "
          "echo fresh > fresh.txt && printf 'c\\0d' > blob.bin");
  open();
  session.askDiscard("fresh.txt");
  ASSERT_TRUE(session.pending());
  EXPECT_EQ(session.pending()->kind, GitPendingKind::discard);
  EXPECT_EQ(session.pending()->note, "delete");
  confirm();
  EXPECT_FALSE(std::filesystem::exists(root + "/fresh.txt"));

  session.askDiscard("kept.txt");
  EXPECT_EQ(session.pending()->note, "");
  confirm();
  EXPECT_EQ(file("kept.txt"), "keep\n");

  session.askDiscard("moved.txt");
  confirm();
  EXPECT_EQ(file("old.txt"), "old\n");
  EXPECT_FALSE(std::filesystem::exists(root + "/moved.txt"));

  session.askDiscard("blob.bin");
  confirm();
  EXPECT_EQ(session.error(), "binaryUndo");
  EXPECT_EQ(session.errorDetail(), "binary file blob.bin");

  session.askDiscard("not-changed.txt");
  EXPECT_FALSE(session.pending());
}

TEST_F(GitSessionFlowTest, UndoingAHunkLeavesTheOthers) {
  run(root, std::string(kRepository) +
                " && seq 1 40 > list.txt && git add -A && git commit -qm list && "
                "sed -i -e 's/^2$/two/' -e 's/^38$/thirty-eight/' list.txt");
  open();
  finish(loop, session.revertHunk("list.txt", 1));
  const std::string text = file("list.txt");
  EXPECT_NE(text.find("two\n"), std::string::npos);
  EXPECT_EQ(text.find("thirty-eight"), std::string::npos);
  EXPECT_NE(text.find("\n38\n"), std::string::npos);
  finish(loop, session.revertHunk("list.txt", 5));
  EXPECT_NE(file("list.txt").find("two\n"), std::string::npos);
}

TEST_F(GitSessionFlowTest, OnlyABranchThatIsNeitherCurrentNorDefaultIsAskedToBeDeleted) {
  run(root, std::string(kRepository) + " && git branch side && git checkout -qb feature/x");
  open();
  for (const char* refused : {"main", "feature/x", ""}) {
    session.askDeleteBranch(refused);
    EXPECT_FALSE(session.pending()) << refused;
  }
  session.askDeleteBranch("side");
  ASSERT_TRUE(session.pending());
  EXPECT_EQ(session.pending()->kind, GitPendingKind::deleteBranch);
  confirm();
  EXPECT_EQ(session.branches(), (std::vector<std::string>{"feature/x", "main"}));
}

TEST_F(GitSessionFlowTest, AFeatureBranchLandsByRebaseAndGoes) {
  run(root, std::string(kRepository) +
                " && echo base > a.txt && git add -A && git commit -qm base && git checkout -qb feature/x && "
                "echo f > f.txt && git add -A && git commit -qm feature && git checkout -q main && "
                "echo m > m.txt && git add -A && git commit -qm main-moved && git checkout -q feature/x");
  open();
  EXPECT_TRUE(session.isFeature());
  session.askFinish();
  ASSERT_TRUE(session.pending());
  EXPECT_EQ(session.pending()->kind, GitPendingKind::finish);
  EXPECT_EQ(session.pending()->arg, "feature/x");
  EXPECT_EQ(session.pending()->label, "rebase");
  EXPECT_EQ(session.pending()->note, "");
  confirm();
  EXPECT_EQ(session.outcome(), GitOutcome::finished);
  EXPECT_EQ(session.outcomeLabel(), "feature/x");
  EXPECT_EQ(session.status().branch, "main");
  EXPECT_EQ(run(root, "git log --format=%s"), "feature\nmain-moved\nbase\nignore");
  EXPECT_EQ(run(root, "git branch --format='%(refname:short)'"), "main");
}

TEST_F(GitSessionFlowTest, AMergeLandingStoppedByAConflictGoesOnAfterContinuing) {
  project.manifest->git = project::ProjectGit{};
  project.manifest->git->policy.integration = project::GitIntegration::merge;
  project.manifest->git->policy.deleteBranchOnFinish = false;
  run(root, std::string(kRepository) +
                " && echo base > a.txt && git add -A && git commit -qm base && git checkout -qb feature/x && "
                "echo feature > a.txt && git commit -qam feature && git checkout -q main && "
                "echo main > a.txt && git commit -qam main-moved && git checkout -q feature/x");
  open();
  session.askFinish();
  EXPECT_EQ(session.pending()->label, "merge");
  EXPECT_EQ(session.pending()->note, "keep");
  confirm();
  EXPECT_EQ(session.state(), GitSessionState::conflicts);
  EXPECT_EQ(session.conflictSource(), "finish");
  waitUntil(loop, [&] { return !session.conflictRows().empty(); });
  finish(loop, session.resolveMine("a.txt"));
  finish(loop, session.continueIntegration());
  EXPECT_EQ(session.outcome(), GitOutcome::finished);
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(run(root, "git status --porcelain"), "");
  EXPECT_EQ(run(root, "git rev-list --parents -n 1 HEAD | wc -w"), "3");
  // The branch was kept, as the policy says.
  EXPECT_EQ(run(root, "git branch --list feature/x --format='%(refname:short)'"), "feature/x");
}

TEST_F(GitSessionFlowTest, TheAuthorComesFromTheRepositoryOrTheSavedIdentity) {
  run(root, "git init -q -b main && git config user.name '' && git config user.email ''");
  std::optional<GitIdentity> saved;
  session.setAuthorStore({[&saved] { return base::makeReadyFuture(saved); },
                          [&saved](const GitIdentity& identity) { saved = identity; },
                          [] {
                            return std::optional<GitIdentity>(GitIdentity{"", "account@example.com"});
                          }});
  open();
  EXPECT_FALSE(session.author().known);
  // Nothing configured: the signed-in account's address is offered, its name left to the user.
  EXPECT_EQ(session.author().suggestedEmail, "account@example.com");
  EXPECT_EQ(session.author().suggestedName, "");
  finish(loop, session.setAuthor("  Ann  ", " "));
  EXPECT_FALSE(session.author().known);
  finish(loop, session.setAuthor(" Ann ", "ann@example.com"));
  EXPECT_TRUE(session.author().known);
  EXPECT_EQ(saved->name, "Ann");
  EXPECT_EQ(run(root, "git config user.email"), "ann@example.com");

  // Another repository without an identity takes the saved one.
  const std::string other = temp.path() + "/other";
  std::filesystem::create_directories(other);
  run(other, "git init -q -b main && git config user.name '' && git config user.email ''");
  finish(loop, session.onProjectRoot(other));
  EXPECT_TRUE(session.author().known);
  EXPECT_EQ(session.author().name, "Ann");
  EXPECT_EQ(run(other, "git config user.name"), "Ann");
}

TEST_F(GitSessionFlowTest, ACloudPublishCommitsOnlyWhenThePolicyAsks) {
  run(root, std::string(kRepository) + " && echo edit > a.txt");
  open();
  finish(loop, session.onCloudPublished("r7"));
  EXPECT_EQ(run(root, "git log -1 --format=%s"), "ignore");

  project.manifest->git = project::ProjectGit{};
  project.manifest->git->policy.autoCommitOnCloudPublish = true;
  session.manifestChanged(project.manifest);
  finish(loop, session.onCloudPublished("r7"));
  EXPECT_EQ(run(root, "git log -1 --format=%s"), "Published to the cloud: r7");
  // Nothing left to commit: nothing happens.
  finish(loop, session.onCloudPublished("r8"));
  EXPECT_EQ(run(root, "git log -1 --format=%s"), "Published to the cloud: r7");
}

TEST_F(GitSessionFlowTest, TheStudioOffersToConnectOncePerProjectAcrossShells) {
  project.manifest->git = project::ProjectGit{};
  project.manifest->git->remote = "https://example.com/team/app.git";
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{1200, 800}};
  ProjectHistory history{temp.path() + "/home/projects.json"};
  EditorProjectState state{history, std::make_shared<LocalEditorFileSystem>()};
  finish(loop, state.setProjectRoot(root));
  open();
  ASSERT_EQ(session.state(), GitSessionState::needsConnect);
  ASSERT_EQ(session.root(), state.projectPath.value());
  render::TovikSessionStorage preferences;
  int offers = 0;
  // Each shell is a fresh one, as after the studio started again on the project.
  const auto showShell = [&] {
    auto shell = std::make_shared<EditorShellController>(preferences, state);
    auto widget = std::make_shared<StudioShellWidget>(shell, state, nullptr,
                                                      std::make_shared<AnalysisNotifier>(nullptr));
    widget->gitSession = &session;
    widget->openGit = [&offers](quillon::BuildContext&) { ++offers; };
    host.render(
        quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                          quillon::makeView<editor_ui::EditorLocalizationsScope>(
                                              editor_ui::lookupEditorLocalizationsByName("en"), widget)));
    // The session tells its listeners once more as it opens the project again.
    open();
    host.pump();
    host.pump();
    host.render(quillon::SizedBox::shrink());
  };
  showShell();
  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(state.gitOfferShown);
  EXPECT_NE(base::readTextFile(root + "/.tovik/state.json").find("\"gitOfferShown\": true"),
            std::string::npos);
  showShell();
  EXPECT_EQ(offers, 1);
}

// The session writes in the locale it is handed and reports its failures to the logger it is handed.
TEST_F(GitSessionFlowTest, TextsFollowTheGivenLocaleAndFailuresReachTheGivenLogger) {
  std::vector<std::string> logged;
  GitSession russian{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{[&logged](const std::string& line) { logged.push_back(line); },
                                           [] { return std::string("ru_RU"); }}};
  russian.setProjectAccess(project.access());
  run(root, std::string(kRepository) +
                " && printf 'a\\0b' > blob.bin && git add -A && git commit -qm files && echo edit > a.txt");
  finish(loop, russian.onProjectRoot(root));
  project.manifest->git = project::ProjectGit{};
  project.manifest->git->policy.autoCommitOnCloudPublish = true;
  russian.manifestChanged(project.manifest);
  finish(loop, russian.onCloudPublished("r7"));
  EXPECT_TRUE(logged.empty());

  run(root, "printf 'c\\0d' > blob.bin");
  finish(loop, russian.refreshNow());
  russian.askDiscard("blob.bin");
  finish(loop, russian.confirmPending());
  EXPECT_EQ(logged, (std::vector<std::string>{"[git] binaryUndo: binary file blob.bin"}));
  EXPECT_EQ(run(root, "git log -1 --format=%s"), "Опубликовано в облако: r7");
}

TEST_F(GitSessionFlowTest, ADownloadedProjectWithoutItsRepositoryNeedsConnecting) {
  project.manifest->git = project::ProjectGit{};
  project.manifest->git->remote = "https://example.com/team/app.git";
  open();
  EXPECT_EQ(session.state(), GitSessionState::needsConnect);
  EXPECT_EQ(session.connectReason(), "downloaded");
  EXPECT_EQ(session.connectDraft().url, "https://example.com/team/app.git");
  EXPECT_EQ(session.connectDraft().method, "https");

  project.manifest->git->remote.reset();
  open();
  EXPECT_EQ(session.state(), GitSessionState::noRepo);
  EXPECT_EQ(session.connectReason(), "");
}

// The window's rows: a live file's first hunk row carries its undo and edit actions, a commit's
// files none; branches offer what may be done to them, and a remote-only branch can be switched to.
TEST_F(GitSessionFlowTest, TheWindowsRowsOfferWhatMayBeDone) {
  const std::string remote = temp.path() + "/remote.git";
  run(temp.path(), "git init -q --bare -b main remote.git");
  run(root, std::string(kRepository) +
                " && seq 1 5 > a.txt && git add -A && git commit -qm a && "
                "git remote add origin '" +
                remote +
                "' && git push -q origin main && "
                "git push -q origin main:feature/remote-only && git fetch -q origin && "
                "git branch old && git checkout -qb feature/x && sed -i 's/^3$/three/' a.txt");
  open();
  waitUntil(loop, [&] { return session.lineStateOf("a.txt") == "ready"; });
  auto field = [](const language::TovikValue& row, const char* key) { return row.asMap()->get(key); };
  const language::TovikValue file = gitChangeRows(session)->items.front();
  EXPECT_EQ(field(file, "discardAction").asText(), "git:discard:a.txt");
  EXPECT_EQ(field(file, "textState").asText(), "ready");
  std::vector<std::string> undo;
  std::vector<std::string> edit;
  for (const language::TovikValue& line : field(file, "lines").asList()->items) {
    undo.push_back(field(line, "undoAction").asText());
    edit.push_back(field(line, "editAction").asText());
  }
  std::erase(undo, "");
  std::erase(edit, "");
  EXPECT_EQ(undo, std::vector<std::string>{"git:undo:0:a.txt"});
  // The hunk starts with the removed third line: the edit opens where it was.
  EXPECT_EQ(edit, std::vector<std::string>{"git:file:3:a.txt"});

  std::map<std::string, std::vector<std::string>> branches;
  const language::TovikListPtr branchRows = gitBranchRows(session);
  for (const language::TovikValue& row : branchRows->items)
    branches[field(row, "name").asText()] = {
        field(row, "switchAction").asText(), field(row, "deleteAction").asText(),
        field(row, "finishAction").asText(), field(row, "isRemote").asBool() ? "remote" : "local"};
  EXPECT_EQ(branches["feature/x"], (std::vector<std::string>{"", "", "git:branch:finish", "local"}));
  EXPECT_EQ(branches["main"], (std::vector<std::string>{"git:branch:switch:main", "", "", "local"}));
  EXPECT_EQ(branches["old"],
            (std::vector<std::string>{"git:branch:switch:old", "git:branch:delete:old", "", "local"}));
  EXPECT_EQ(branches["feature/remote-only"],
            (std::vector<std::string>{"git:branch:switch:feature/remote-only", "", "", "remote"}));
  EXPECT_FALSE(branches.contains("HEAD"));

  finish(loop, session.select(run(root, "git rev-parse HEAD")));
  ASSERT_EQ(session.selectedFiles().size(), 1u);
  const std::shared_ptr<language::TovikMap> shown =
      gitFileRow(session, session.selectedFiles().front(), false);
  EXPECT_EQ(shown->get("discardAction").asText(), "");
  for (const language::TovikValue& line : shown->get("lines").asList()->items)
    EXPECT_EQ(field(line, "undoAction").asText(), "");
}

}  // namespace
}  // namespace tovik::editor
