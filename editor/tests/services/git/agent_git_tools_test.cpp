// The agents' git tools through the tool registry, over the real engine and repositories the git
// command line made.
#include "editor/services/git/agent_git_tools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/tests/fake_live_studio.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "git/sidecar/sidecar_git_engine.h"

namespace tovik::editor {
namespace agent_git_tools_test {

std::string sh(const std::string& folder, const std::string& command) {
  std::string out;
  FILE* pipe = popen(("cd '" + folder + "' && (" + command + ") 2>/dev/null").c_str(), "r");
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

class AgentGitToolsTest : public ::testing::Test {
 protected:
  AgentGitToolsTest() {
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(projects);
    sh(root,
       "git init -q -b main && git config user.name Tester && git config user.email t@example.com && "
       "echo one > a.txt && git add -A && git commit -qm first");
    registry.setStudio(&studio);
    studio.gitControl = &tools;
    tools.setTokenKeeper([this](std::string url, std::string token) {
      kept.emplace_back(std::move(url), std::move(token));
      return base::makeReadyFuture();
    });
  }
  ~AgentGitToolsTest() override {
    registry.dispose();
    base::waitFor(engine.dispose());
  }

  // The tool's Markdown, with "!" in front when it is an error.
  std::string run(const std::string& tool, base::Json args = base::Json::object()) {
    const std::optional<base::Json> result = base::waitFor(registry.call(tool, args));
    EXPECT_TRUE(result.has_value());
    if (!result) return "";
    const bool error = result->value("isError", false);
    return (error ? "!" : "") + (*result)["content"][0]["text"].get<std::string>();
  }

  base::EventLoop loop;
  base::TempDir temp{"agent-git"};
  std::string root = temp.path() + "/project";
  std::string projects = temp.path() + "/projects";
  std::optional<std::string> workingFolder = root;
  std::vector<std::string> asked;
  std::vector<std::pair<std::string, std::string>> kept;
  bool runDeferred = false;
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  AgentGitTools tools{
      [this]() -> git::SidecarGitEngine& { return engine; }, [this] { return workingFolder; },
      [this](GitNetworkAct act, std::string path, std::function<base::Future<void>()> deferred) -> base::Future<agent_tools::ConsentCard> {
        asked.push_back(gitNetworkActName(act) + " " + path);
        if (runDeferred) {
          auto done = deferred();
          co_await done;
        }
        co_return agent_tools::ConsentAsked{"Asked the person to " + gitNetworkActName(act) + "."};
      },
      [this] { return base::makeReadyFuture(std::optional<std::string>(projects)); }};
  agent_tools::ToolRegistry registry;
  agent_tools::testing::FakeLiveStudio studio;
};

TEST_F(AgentGitToolsTest, StatusCommitLogAndBranchesWorkOnTheRepository) {
  base::writeFileAtomically(root + "/a.txt", "two\n");
  base::writeFileAtomically(root + "/b.txt", "new\n");
  const std::string status = run("tovik_git_status");
  EXPECT_NE(status.find("On `main`"), std::string::npos) << status;
  EXPECT_NE(status.find("| modified | `a.txt` |"), std::string::npos) << status;
  EXPECT_NE(status.find("`b.txt`"), std::string::npos) << status;

  // A blank message commits nothing; a real one records both files.
  EXPECT_EQ(run("tovik_git_commit", {{"message", "   "}}),
            "!**Error:** a commit message is required — say what changed and why");
  EXPECT_EQ(sh(root, "git rev-list --count HEAD"), "1");
  const std::string committed = run("tovik_git_commit", {{"message", "  Second version of a \n"}});
  const std::string head = sh(root, "git rev-parse --short=7 HEAD");
  EXPECT_EQ(committed, "✓ Committed `" + head + "` (2 files)");
  EXPECT_EQ(sh(root, "git log -1 --format=%s"), "Second version of a");
  EXPECT_EQ(sh(root, "git status --porcelain"), "");
  EXPECT_NE(run("tovik_git_status").find("Nothing to commit — the working tree is clean."), std::string::npos);

  // The limit is kept within 1 to 200; one that is not a whole number fails the call.
  const std::string one = run("tovik_git_log", {{"limit", 0}});
  EXPECT_NE(one.find("## Log (1)"), std::string::npos) << one;
  EXPECT_NE(one.find("`" + head + "` Second version of a — Tester 20"), std::string::npos) << one;
  EXPECT_NE(run("tovik_git_log", {{"limit", 5}}).find("## Log (2)"), std::string::npos);
  const std::string typed = run("tovik_git_log", {{"limit", "5"}});
  EXPECT_EQ(typed.rfind("!", 0), 0u) << typed;
  EXPECT_NE(typed.find("\"limit\""), std::string::npos) << typed;

  // Creating wins over switching; the new branch carries on from HEAD.
  EXPECT_EQ(run("tovik_git_branch", {{"create", " side "}, {"switch", "main"}}), "✓ On `side`");
  EXPECT_EQ(sh(root, "git branch --show-current"), "side");
  EXPECT_EQ(run("tovik_git_branch", {{"switch", "main"}}), "✓ On `main`");
  EXPECT_EQ(sh(root, "git branch --show-current"), "main");
  const std::string branches = run("tovik_git_branch");
  EXPECT_NE(branches.find("## Branches (2)"), std::string::npos) << branches;
  EXPECT_NE(branches.find("`main` — current"), std::string::npos) << branches;
  EXPECT_NE(branches.find("- `side`"), std::string::npos) << branches;
  EXPECT_EQ(run("tovik_git_branch", {{"switch", "missing"}}).rfind("!**Error:** ", 0), 0u);
}

TEST_F(AgentGitToolsTest, RemotesAreAddedThenReplaced) {
  EXPECT_NE(run("tovik_git_remote").find("No remotes"), std::string::npos);
  run("tovik_git_remote", {{"url", "https://example.com/a.git"}});
  const std::string replaced = run("tovik_git_remote", {{"url", " https://example.com/b.git "}});
  EXPECT_NE(replaced.find("## Remotes (1)"), std::string::npos) << replaced;
  EXPECT_NE(replaced.find("`origin` — `https://example.com/b.git`"), std::string::npos) << replaced;
  EXPECT_EQ(sh(root, "git remote get-url origin"), "https://example.com/b.git");
}

// A token written into an address goes to the credential store; .git/config and the answers get
// the address without it, also for an origin the command line set with one.
TEST_F(AgentGitToolsTest, TokensInAddressesAreKeptAsideAndNeverShown) {
  const std::string set = run("tovik_git_remote", {{"url", "https://tester:tok-secret@example.com/a.git"}});
  EXPECT_EQ(set.find("tok-secret"), std::string::npos) << set;
  EXPECT_NE(set.find("`origin` — `https://tester@example.com/a.git`"), std::string::npos) << set;
  EXPECT_EQ(sh(root, "git remote get-url origin"), "https://tester@example.com/a.git");
  const std::vector<std::pair<std::string, std::string>> stored = {{"https://tester@example.com/a.git", "tok-secret"}};
  EXPECT_EQ(kept, stored);

  sh(root, "git remote set-url origin https://tester:cli-secret@example.com/b.git");
  const std::string listed = run("tovik_git_remote");
  EXPECT_EQ(listed.find("cli-secret"), std::string::npos) << listed;
  EXPECT_NE(listed.find("`https://tester@example.com/b.git`"), std::string::npos) << listed;

  // With nowhere to keep the token, nothing is changed.
  tools.setTokenKeeper(nullptr);
  EXPECT_EQ(run("tovik_git_remote", {{"url", "https://tester:other@example.com/c.git"}}).rfind("!**Error:** ", 0), 0u);
  EXPECT_EQ(sh(root, "git remote get-url origin"), "https://tester:cli-secret@example.com/b.git");
}

TEST_F(AgentGitToolsTest, ErrorsComeBackAsTheirMessages) {
  EXPECT_EQ(run("tovik_git_commit", {{"message", 5}}), "!**Error:** \"message\" must be a string");
  const std::string notRepo = temp.path() + "/plain";
  std::filesystem::create_directories(notRepo);
  workingFolder = notRepo;
  EXPECT_EQ(run("tovik_git_status").rfind("!**Error:** notARepo: ", 0), 0u) << run("tovik_git_status");
  workingFolder.reset();
  EXPECT_EQ(run("tovik_git_status"),
            "!**Error:** The agent has no working directory, so there is no repository to look at. Open a project "
            "first (`tovik_open_project`) or create one.");
}

TEST_F(AgentGitToolsTest, NetworkOperationsWaitForConsentAndCloneNeedsNoWorkingFolder) {
  EXPECT_EQ(run("tovik_git_push"), "Asked the person to push.");
  EXPECT_EQ(run("tovik_git_pull"), "Asked the person to pull.");
  EXPECT_EQ(run("tovik_git_clone"), "!**Error:** a repository url is required");
  EXPECT_EQ(asked, (std::vector<std::string>{"push " + root, "pull " + root}));

  workingFolder.reset();
  runDeferred = true;
  EXPECT_EQ(run("tovik_git_clone", {{"url", "file://" + root + "/.git"}}), "Asked the person to clone.");
  EXPECT_EQ(asked.back(), "clone " + projects + "/repository");
  EXPECT_EQ(sh(projects + "/repository", "git log -1 --format=%s"), "first");
  // A folder already holding files is never cloned into.
  EXPECT_EQ(run("tovik_git_clone", {{"url", "file://" + root + "/.git"}}).rfind("!**Error:** `", 0), 0u);
  EXPECT_EQ(asked.size(), 3u);
}

// The studio hands the project's default branch to a clone of an empty remote that names none.
TEST_F(AgentGitToolsTest, CloneOfAnEmptyRemoteIsOnTheProjectsDefaultBranch) {
  sh(temp.path(), "git init -q --bare empty.git && git --git-dir=empty.git symbolic-ref HEAD refs/tags/none");
  tools.setDefaultBranch([] { return std::string("develop"); });
  runDeferred = true;
  EXPECT_EQ(run("tovik_git_clone", {{"url", "file://" + temp.path() + "/empty.git"}}), "Asked the person to clone.");
  EXPECT_EQ(sh(projects + "/empty", "git symbolic-ref HEAD"), "refs/heads/develop");
}

TEST(AgentGitFolderName, IsTheAddressesLastPieceWithoutGit) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.com/team/shop.git", "shop"}, {"git@example.com:team/app", "app"},
      {"https://example.com/.git", "repository"},    {"https://example.com/x/..", "repository"},
      {"git@host:.", "repository"},                   {"https://example.com/team/", "repository"},
  };
  for (const auto& [url, folder] : cases) EXPECT_EQ(AgentGitTools::folderFor(url), folder) << url;
}

}  // namespace agent_git_tools_test
}  // namespace tovik::editor
