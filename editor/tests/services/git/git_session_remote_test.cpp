// The git session's remote over the real engine: connect, push, a pull that stops on conflicts
// resolved by side and by the key proposal, and the stored token.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/editor_locale.h"
#include "git/session/git_credential_store.h"
#include "git/session/git_session.h"
#include "editor/services/git/git_state_report.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace remote_session_test {

void settle(base::EventLoop& loop, base::Future<void> future) {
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

std::string shell(const std::string& folder, const std::string& command) {
  std::string output;
  FILE* pipe = popen(("cd '" + folder + "' && (" + command + ") 2>&1").c_str(), "r");
  char buffer[512];
  while (pipe != nullptr && fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  EXPECT_EQ(status, 0) << command << "\n" << output;
  return output;
}

class MemoryTokens final : public GitCredentialStore {
 public:
  base::Future<std::optional<std::string>> read(git::GitHost host) override {
    auto found = tokens.find(host.key());
    return base::makeReadyFuture(found == tokens.end() ? std::optional<std::string>() : found->second);
  }
  base::Future<void> write(git::GitHost host, std::string token) override {
    tokens[host.key()] = token;
    return base::makeReadyFuture();
  }
  base::Future<void> remove(git::GitHost host) override {
    tokens.erase(host.key());
    return base::makeReadyFuture();
  }
  std::map<std::string, std::string> tokens;
};

const char* const kIdentity = "git config user.name Tester && git config user.email t@example.com";

class GitRemoteSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.setAccess({tokens, nullptr, nullptr});
    std::filesystem::create_directories(root);
  }
  ~GitRemoteSessionTest() override { settle(loop, engine.dispose()); }

  base::EventLoop loop;
  base::TempDir temp{"git-remote-session"};
  std::string root = temp.path() + "/project";
  std::shared_ptr<MemoryTokens> tokens = std::make_shared<MemoryTokens>();
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};
};

TEST_F(GitRemoteSessionTest, ConnectsPushesAndResolvesAPullThatStopsOnConflicts) {
  shell(temp.path(), "git init -q --bare -b main remote.git");
  shell(root, std::string("git init -q -b main && ") + kIdentity +
                  " && printf '.tovik/\\n' > .gitignore && "
                  "printf '{\\n  \"@@locale\": \"en\",\\n  \"hello\": \"Hello\"\\n}\\n' > app_en.arb && "
                  "echo base > notes.txt && git add -A && git commit -qm first");
  settle(loop, session.onProjectRoot(root));
  shell(root, "git add -A && git commit -qm ignores");
  const std::string url = "file://" + temp.path() + "/remote.git";
  settle(loop, session.connect(url, ""));
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.outcome(), GitOutcome::connected);
  EXPECT_EQ(session.remote().url, url);
  EXPECT_EQ(session.view(), "main");

  settle(loop, session.push());
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.outcome(), GitOutcome::pushed);
  EXPECT_EQ(session.outcomeLabel(), "2");
  EXPECT_EQ(shell(temp.path() + "/remote.git", "git log --format=%s main"), "ignores\nfirst\n");
  EXPECT_EQ(session.status().upstream, "origin/main");

  // Someone else adds a key and edits the notes; here another key and other notes.
  shell(temp.path(), "git clone -q remote.git other");
  shell(
      temp.path() + "/other",
      std::string(kIdentity) +
          " && printf '{\\n  \"@@locale\": \"en\",\\n  \"hello\": \"Hello\",\\n  \"bye\": \"Bye\"\\n}\\n' > "
          "app_en.arb && echo theirs > notes.txt && git commit -qam theirs && git push -q origin main");
  shell(root,
        "printf '{\\n  \"@@locale\": \"en\",\\n  \"hello\": \"Hello\",\\n  \"thanks\": \"Thanks\"\\n}\\n' > "
        "app_en.arb && echo mine > notes.txt && git commit -qam mine");
  settle(loop, session.refreshNow());
  session.setMessage("A draft across the pull");
  settle(loop, session.pull());
  EXPECT_EQ(session.state(), GitSessionState::conflicts);
  // The stopped rebase detaches HEAD: the window still names the branch, keeps the draft and
  // neither pulls nor pushes over it.
  EXPECT_EQ(session.status().branch, std::nullopt);
  EXPECT_EQ(session.shownBranch(), "main");
  EXPECT_EQ(session.message(), "A draft across the pull");
  EXPECT_TRUE(session.integrating());
  settle(loop, session.push());
  settle(loop, session.pull());
  EXPECT_EQ(session.busyOp(), "");
  EXPECT_EQ(shell(temp.path() + "/remote.git", "git log --format=%s main"), "theirs\nignores\nfirst\n");
  EXPECT_EQ(session.conflictSource(), "pull");
  ASSERT_EQ(session.conflictRows().size(), 2u);
  const GitConflictRow& arb = session.conflictRows()[0];
  EXPECT_EQ(arb.path, "app_en.arb");
  EXPECT_EQ(arb.kind, "both");
  ASSERT_TRUE(arb.proposal.has_value());
  EXPECT_TRUE(arb.proposal->isComplete());
  // During the rebase the engine's "theirs" is this branch: the row shows it as mine.
  const GitConflictRow& notes = session.conflictRows()[1];
  ASSERT_EQ(notes.regions.size(), 1u);
  EXPECT_EQ(notes.regions[0].ours, "mine");
  EXPECT_EQ(notes.regions[0].theirs, "theirs");

  settle(loop, session.continueIntegration());
  EXPECT_EQ(session.state(), GitSessionState::conflicts) << "continued before every file was resolved";
  settle(loop, session.applyProposal("app_en.arb"));
  settle(loop, session.resolveMine("notes.txt"));
  EXPECT_TRUE(session.conflictsResolved());
  base::Json report = base::Json::object();
  addGitState(report, session);
  EXPECT_EQ(report["git"]["conflicts"][0]["resolved"], true);
  settle(loop, session.continueIntegration());
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(session.outcome(), GitOutcome::pulled);
  EXPECT_TRUE(session.conflictRows().empty());
  EXPECT_FALSE(session.integrating());
  EXPECT_EQ(session.message(), "A draft across the pull");
  EXPECT_EQ(shell(root, "git status --porcelain"), "");
  EXPECT_EQ(shell(root, "git log --format=%s"), "mine\ntheirs\nignores\nfirst\n");
  const base::Json merged = base::parseJson(base::readTextFile(root + "/app_en.arb"));
  EXPECT_EQ(merged["bye"], "Bye");
  EXPECT_EQ(merged["thanks"], "Thanks");
  EXPECT_EQ(base::readTextFile(root + "/notes.txt"), "mine\n");
}

TEST_F(GitRemoteSessionTest, AnAddressPasswordIsATokenKeptOnlyAfterTheRemoteAnswered) {
  shell(root, std::string("git init -q -b main && ") + kIdentity +
                  " && echo a > a.txt && git add -A && git commit -qm a");
  settle(loop, session.onProjectRoot(root));
  // Nothing listens on port 9 of this machine: the probe fails before anything is kept.
  settle(loop, session.connect("https://alice:pa55word@127.0.0.1:9/team/app.git", ""));
  EXPECT_EQ(session.error(), "network");
  EXPECT_EQ(session.errorDetail().value_or("").find("pa55word"), std::string::npos);
  EXPECT_TRUE(tokens->tokens.empty());
  EXPECT_FALSE(session.remote().isConnected());
  EXPECT_EQ(shell(root, "git remote"), "");
  EXPECT_EQ(session.connectDraft().url, "https://alice@127.0.0.1:9/team/app.git");

  // A test of the address stores nothing either, and reports the failure in the draft.
  settle(loop, session.testConnection("https://alice@127.0.0.1:9/team/app.git", "https", "typed-token"));
  EXPECT_EQ(session.connectDraft().testResult, "fail");
  EXPECT_EQ(session.connectDraft().testError, "network");
  EXPECT_TRUE(tokens->tokens.empty());
  settle(loop, session.testConnection("  ", "https", ""));
  EXPECT_EQ(session.connectDraft().testError, "badUrl");
}

TEST(GitRemoteInfo, KindsAndHostsOfAddresses) {
  struct Case {
    std::string url, kind, host;
  };
  for (const Case& item : std::vector<Case>{{"https://Example.org/a.git", "https", "Example.org"},
                                            {"git@example.org:team/a.git", "ssh", "example.org"},
                                            {"ssh://git@example.org:22/a.git", "ssh", "example.org"},
                                            {"@example.org:a.git", "ssh", "example.org"},
                                            {"/srv/repos/a.git", "ssh", "a.git"},
                                            {"", "", ""}}) {
    const GitRemoteInfo info{item.url, false};
    EXPECT_EQ(info.kind(), item.kind) << item.url;
    EXPECT_EQ(info.host(), item.host) << item.url;
  }
}

// project.json held in memory, as the project service holds the open project's manifest.
struct MemoryManifest {
  std::optional<project::ProjectManifest> manifest = project::ProjectManifest{};
  int saves = 0;
  GitProjectAccess access() {
    return {[this](const std::string&) { return manifest; },
            [this](const std::string&, project::ProjectManifest next) {
              manifest = std::move(next);
              ++saves;
              return base::makeReadyFuture();
            }};
  }
};

TEST_F(GitRemoteSessionTest, TheManifestMirrorsTheOriginAndHoldsThePolicy) {
  MemoryManifest project;
  session.setProjectAccess(project.access());
  shell(temp.path(), "git init -q --bare -b main remote.git");
  shell(root,
        std::string("git init -q -b main && ") + kIdentity +
            " && printf '.tovik/\\n' > .gitignore && echo a > a.txt && git add -A && git commit -qm first");
  settle(loop, session.onProjectRoot(root));
  EXPECT_FALSE(project.manifest->git);

  // The policy starts from the default one; an unknown integration is rebase.
  settle(loop, session.setPolicy("integration", "merge"));
  settle(loop, session.setPolicy("featurePrefix", "topic/"));
  EXPECT_EQ(project.manifest->git->policy.integration, project::GitIntegration::merge);
  settle(loop, session.setPolicy("integration", "fast"));
  settle(loop, session.setPolicy("colour", "blue"));
  EXPECT_EQ(project.manifest->git->policy.integration, project::GitIntegration::rebase);
  EXPECT_EQ(project.manifest->git->policy.featurePrefix, "topic/");
  EXPECT_EQ(project.saves, 3);

  // A password in the address is taken as the token and never written into project.json.
  const std::string url = "file://" + temp.path() + "/remote.git";
  shell(root, "git add -A && git commit -qm ignores");
  settle(loop, session.connect(url, ""));
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(project.manifest->git->remote, url);
  EXPECT_EQ(project.manifest->git->policy.featurePrefix, "topic/");

  // With a remote, the default branch takes no commits; a feature branch does.
  shell(root, "echo b >> a.txt");
  settle(loop, session.refreshNow());
  settle(loop, session.commit("On main"));
  EXPECT_EQ(session.error(), "protectedBranch");
  EXPECT_EQ(session.errorDetail(), "commit on main refused by policy");
  settle(loop, session.setPolicy("pushOnCommit", "false"));
  settle(loop, session.createFeature("new header"));
  EXPECT_EQ(session.status().branch, "topic/new-header");
  settle(loop, session.commit("On the feature"));
  EXPECT_EQ(session.outcome(), GitOutcome::committed);

  session.askDisconnect();
  settle(loop, session.confirmPending());
  EXPECT_EQ(session.remote().url, "");
  EXPECT_FALSE(project.manifest->git->remote);
  EXPECT_EQ(project.manifest->git->policy.featurePrefix, "topic/");
  EXPECT_FALSE(project.manifest->git->policy.pushOnCommit);
}

TEST_F(GitRemoteSessionTest, AttachingTakesTheRemoteHistoryUnderTheProjectsFiles) {
  MemoryManifest project;
  session.setProjectAccess(project.access());
  // The server's only branch is develop; the project's files came from elsewhere.
  shell(temp.path(), std::string("git init -q -b develop seed && cd seed && ") + kIdentity +
                         " && echo one > a.txt && git add -A && git commit -qm served && cd .. && "
                         "git clone -q --bare seed remote.git");
  shell(root, "echo two > a.txt && echo new > b.txt");
  settle(loop, session.onProjectRoot(root));
  ASSERT_EQ(session.state(), GitSessionState::noRepo);
  const std::string url = "file://" + temp.path() + "/remote.git";
  settle(loop, session.attach(url, ""));
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.state(), GitSessionState::ready);
  EXPECT_EQ(session.outcome(), GitOutcome::connected);
  EXPECT_EQ(session.status().branch, "develop");
  EXPECT_EQ(session.status().upstream, "origin/develop");
  EXPECT_EQ(base::readFile(root + "/a.txt"), "two\n");
  std::vector<std::string> changed;
  for (const GitChangeRow& row : session.changes()) changed.push_back(row.path + ":" + row.kind);
  EXPECT_EQ(changed, (std::vector<std::string>{".gitignore:added", "a.txt:modified", "b.txt:added"}));
  EXPECT_EQ(session.graph().size(), 1u);
  EXPECT_EQ(project.manifest->git->remote, url);
  EXPECT_EQ(project.manifest->git->defaultBranch, "develop");
}

}  // namespace remote_session_test
}  // namespace tovik::editor
