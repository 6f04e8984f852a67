// Repositories the git command line leaves in states real projects are in: a sparse checkout,
// a repository inside the project, chosen folders, names that are not UTF-8. The engine's status
// and commit are checked against what the command line shows and records.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

std::vector<std::string> listedPaths(const Json& status) {
  std::vector<std::string> paths;
  for (const Json& entry : status["entries"]) paths.push_back(entry["path"].get<std::string>());
  return paths;
}

// Files outside a sparse checkout's set are not changes, and a commit keeps them in HEAD.
TEST(EngineRepoStates, SparseCheckoutKeepsFilesOutsideItsSet) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo,
     "mkdir -p tovik data extra && echo s > tovik/s.txt && echo d > data/d.txt && echo e > extra/e.txt && "
     "git add -A && git commit -qm more && git sparse-checkout set tovik data && echo two >> tovik/s.txt");
  ASSERT_EQ(sh(repo, "git status --porcelain"), " M tovik/s.txt\n");
  EngineProcess engine(sandbox.environment());
  EXPECT_EQ(listedPaths(ok(engine.request("status", repo))), std::vector<std::string>{"tovik/s.txt"});
  EXPECT_EQ(ok(engine.request("commit", repo, {{"message", "all"}, {"paths", nullptr}}))["filesChanged"], 1);
  EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "M\ttovik/s.txt\n");
  EXPECT_EQ(sh(repo, "git ls-tree -r --name-only HEAD extra"), "extra/e.txt\n");
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
  // Named by itself, a file outside the set is no removal either.
  EXPECT_EQ(failure(engine.request("commit", repo, {{"message", "e"}, {"paths", {"extra/e.txt", "extra"}}})),
            "nothing_to_commit");
  EXPECT_EQ(sh(repo, "git ls-tree -r --name-only HEAD extra"), "extra/e.txt\n");
  sh(repo, "git fsck --full --no-progress");
}

// A clone and a linked worktree inside the project are left out, as `git add -A` leaves them,
// and the user's own changes are committed.
TEST(EngineRepoStates, RepositoriesInsideTheProjectAreLeftOut) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sandbox.repoWithCommit("lib");
  sh(repo,
     "mkdir vendor && git clone -q ../lib vendor/lib && git worktree add -q -b other wt && echo two >> a.txt && "
     "echo n > new.txt");
  EngineProcess engine(sandbox.environment());
  const Json made = ok(engine.request("commit", repo, {{"message", "mine"}, {"paths", nullptr}}));
  EXPECT_EQ(made["leftOut"], Json::array({"vendor/lib/", "wt/"}));
  EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "M\ta.txt\nA\tnew.txt\n");
  EXPECT_EQ(sh(repo, "git status --porcelain"), "?? vendor/\n?? wt/\n");
  // Chosen by a folder that holds one: the rest is committed, the repository left out.
  sh(repo, "echo v > vendor/readme.txt");
  const Json chosen = ok(engine.request("commit", repo, {{"message", "vendor"}, {"paths", {"vendor"}}}));
  EXPECT_EQ(chosen["leftOut"], Json::array({"vendor/lib/"}));
  EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "A\tvendor/readme.txt\n");
  sh(repo, "git fsck --full --no-progress");
}

// Folders and "./" name what `git commit -- paths` takes; a path naming nothing is refused.
TEST(EngineRepoStates, ChosenFoldersAndDotSlash) {
  Sandbox sandbox;
  const std::string fixture =
      "mkdir -p docs/deep gone && echo d > docs/d.txt && echo g > gone/g.txt && git add -A && git commit -qm docs "
      "&& echo more >> docs/d.txt && echo n > docs/deep/n.txt && echo two >> a.txt && rm -r gone";
  const std::string byEngine = sandbox.repoWithCommit("engine");
  const std::string byCli = sandbox.repoWithCommit("cli");
  sh(byEngine, fixture);
  sh(byCli, fixture + " && git add -A docs gone && git commit -qm chosen -- docs ./gone");
  EngineProcess engine(sandbox.environment());
  ok(engine.request("commit", byEngine, {{"message", "chosen"}, {"paths", {"docs/", "./gone"}}}));
  for (const std::string& repo : {byEngine, byCli}) {
    EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "M\tdocs/d.txt\nA\tdocs/deep/n.txt\nD\tgone/g.txt\n")
        << repo;
    EXPECT_EQ(sh(repo, "git status --porcelain"), " M a.txt\n") << repo;
  }
  ok(engine.request("commit", byEngine, {{"message", "a"}, {"paths", {"./a.txt"}}}));
  EXPECT_EQ(sh(byEngine, "git show --name-status --format= HEAD"), "M\ta.txt\n");
  const std::string head = sh(byEngine, "git rev-parse HEAD");
  for (const char* nothing : {"missing.txt", "../engine/a.txt", "docs/none"}) {
    sh(byEngine, "echo three >> a.txt");
    EXPECT_EQ(failure(engine.request("commit", byEngine, {{"message", "x"}, {"paths", {"a.txt", nothing}}})),
              "invalid_request")
        << nothing;
    EXPECT_EQ(sh(byEngine, "git rev-parse HEAD"), head) << nothing;
  }
}

// A name that is not UTF-8 is listed as the command line prints it, and that name, sent back,
// commits the file.
TEST(EngineRepoStates, NamesThatAreNotUtf8GoBothWays) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "printf x > \"$(printf 'caf\\351.txt')\" && printf y > \"$(printf 'caf\\303\\251.txt')\" && "
           "printf q > '\"quoted\".txt'");
  EngineProcess engine(sandbox.environment());
  const std::vector<std::string> listed = listedPaths(ok(engine.request("status", repo)));
  EXPECT_EQ(listed, (std::vector<std::string>{"\"\\\"quoted\\\".txt\"", "café.txt", "\"caf\\351.txt\""}));
  ok(engine.request("commit", repo, {{"message", "names"}, {"paths", {listed[0], listed[2]}}}));
  EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"),
            "A\t\"\\\"quoted\\\".txt\"\nA\t\"caf\\351.txt\"\n");
  EXPECT_EQ(sh(repo, "git -c core.quotePath=false status --porcelain"), "?? café.txt\n");
  EXPECT_EQ(ok(engine.request("show_blob", repo, {{"rev", "HEAD"}, {"path", listed[2]}}))["content"], "x");
  sh(repo, "git fsck --full --no-progress");
}

// A branch another worktree holds is refused before anything here moves, as `git checkout` does.
TEST(EngineRepoStates, BranchOfAnotherWorktreeIsRefusedUntouched) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo,
     "git worktree add -q -b other ../other && cd ../other && echo b > b.txt && git add b.txt && git commit -qm b && "
     "cd ../repo && echo two >> a.txt");
  EngineProcess engine(sandbox.environment());
  EXPECT_EQ(failure(engine.request("checkout", repo, {{"branch", "other"}})), "invalid_request");
  EXPECT_EQ(sh(repo, "git branch --show-current"), "main\n");
  EXPECT_EQ(sh(repo, "git status --porcelain"), " M a.txt\n");
  EXPECT_FALSE(std::filesystem::exists(repo + "/b.txt"));
  EXPECT_EQ(sh(sandbox.path("other"), "git status --porcelain"), "");
}

// A shallow clone's log holds the commits that are there, and a deepening in a terminal renews it.
TEST(EngineRepoStates, ShallowCloneLogFollowsItsBoundary) {
  Sandbox sandbox;
  const std::string origin = sandbox.repoWithCommit("origin");
  sh(origin, "echo 2 >> a.txt && git commit -qam second && echo 3 >> a.txt && git commit -qam third");
  sh(sandbox.root(), "git clone -q --depth 1 file://" + origin + " shallow");
  const std::string repo = sandbox.path("shallow");
  EngineProcess engine(sandbox.environment());
  const auto logged = [&] { return ok(engine.request("log", repo, {{"limit", 50}}))["commits"].size(); };
  EXPECT_EQ(std::to_string(logged()) + "\n", sh(repo, "git log --oneline | wc -l"));
  EXPECT_EQ(logged(), 1u);
  sh(repo, "git fetch -q --unshallow");
  EXPECT_EQ(logged(), 3u);
  EXPECT_EQ(std::to_string(logged()) + "\n", sh(repo, "git log --oneline | wc -l"));
}

// Pull and push of a shallow clone say that the studio cannot, before anything moves.
TEST(EngineRepoStates, ShallowCloneTransfersAreRefusedInPlainWords) {
  Sandbox sandbox;
  const std::string origin = sandbox.repoWithCommit("origin");
  sh(origin, "echo 2 >> a.txt && git commit -qam second && git config receive.denyCurrentBranch ignore");
  sh(sandbox.root(), "git clone -q --depth 1 file://" + origin + " shallow");
  const std::string repo = sandbox.path("shallow");
  sh(origin, "echo 3 >> a.txt && git commit -qam third");
  sh(repo, "echo local > b.txt && git add b.txt && git commit -qm local");
  EngineProcess engine(sandbox.environment());
  const std::string head = sh(repo, "git rev-parse HEAD");
  for (const char* op : {"pull", "push", "fetch"}) {
    const Json refused = engine.request(op, repo, {{"remote", "origin"}});
    EXPECT_EQ(failure(refused), "unsupported_op") << op << refused.dump();
    EXPECT_NE(refused["error"].value("message", "").find("shallow clone"), std::string::npos) << op;
  }
  EXPECT_EQ(sh(repo, "git rev-parse HEAD"), head);
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
  EXPECT_EQ(sh(origin, "git rev-list --count HEAD"), "3\n");
}

// A clone of an empty remote whose HEAD names "trunk" is on trunk, and its first push makes trunk.
TEST(EngineRepoStates, EmptyRemoteCloneTakesTheRemotesBranch) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare -b trunk empty.git");
  const std::string url = "file://" + sandbox.path("empty.git");
  EngineProcess engine(sandbox.environment());
  const std::string clone = sandbox.path("clone");
  ok(engine.request("clone", clone, {{"url", url}}));
  EXPECT_EQ(sh(clone, "git symbolic-ref --short HEAD"), "trunk\n");
  sh(clone, "echo one > a.txt");
  ok(engine.request("commit", clone, {{"message", "first"}}));
  ok(engine.request("push", clone, {{"remote", "origin"}, {"setUpstream", true}}));
  EXPECT_EQ(sh(sandbox.root(), "git ls-remote --heads " + url + " | cut -f2"), "refs/heads/trunk\n");
  EXPECT_EQ(sh(clone, "git status --porcelain"), "");
  sh(sandbox.root(), "git --git-dir=empty.git fsck --full --no-progress");
}

// A rebase the command line started and stopped on a conflict, by either back end: Continue says
// to finish it in a terminal, Abort leaves what `git rebase --abort` leaves.
TEST(EngineRepoStates, CliStartedRebaseIsAbortedAsTheCliAbortsIt) {
  for (const std::string backEnd : {"--merge", "--apply"}) {
    Sandbox sandbox;
    const std::string repo = sandbox.repoWithCommit("repo");
    sh(repo,
       "git checkout -qb side && echo side > a.txt && git commit -qam side && git checkout -q main && "
       "echo main > a.txt && git commit -qam main && git checkout -q side && (git rebase -q " + backEnd +
           " main >/dev/null 2>&1 || true)");
    ASSERT_EQ(sh(repo, "test -d .git/rebase-merge -o -d .git/rebase-apply && echo stopped"), "stopped\n") << backEnd;
    const std::string side = sh(repo, "git rev-parse side");
    EngineProcess engine(sandbox.environment());
    const Json refused = engine.request("continue", repo);
    EXPECT_EQ(failure(refused), "unsupported_op") << backEnd;
    EXPECT_NE(refused["error"].value("message", "").find("in a terminal"), std::string::npos) << backEnd;
    ok(engine.request("abort", repo));
    EXPECT_EQ(sh(repo, "git branch --show-current"), "side\n") << backEnd;
    EXPECT_EQ(sh(repo, "git rev-parse HEAD"), side) << backEnd;
    EXPECT_EQ(sh(repo, "git status --porcelain"), "") << backEnd;
    EXPECT_EQ(sh(repo, "cat a.txt"), "side\n") << backEnd;
    EXPECT_EQ(sh(repo, "test -e .git/rebase-merge -o -e .git/rebase-apply && echo left || echo gone"), "gone\n");
    sh(repo, "git fsck --full --no-progress");
  }
}

// A rebase the studio stopped on a conflict is finished by `git rebase --continue` in a terminal,
// leaving what the command line's own rebase leaves, or undone there by `git rebase --abort`.
TEST(EngineRepoStates, StudioStoppedRebaseIsTakenUpByTheCli) {
  Sandbox sandbox;
  // One date for every commit: the two repositories' logs are compared with their dates, and
  // they are made a moment apart.
  const std::string fixture =
      "export GIT_AUTHOR_DATE=@1767225600 GIT_COMMITTER_DATE=@1767225600 && "
      "git commit -q --amend --no-edit --date=@1767225600 && "
      "git checkout -qb side && echo s1 > s1.txt && git add s1.txt && git commit -qm 'side one' && "
      "echo side > a.txt && git commit -qam 'side two' && echo s3 > s3.txt && git add s3.txt && "
      "GIT_AUTHOR_NAME='O'\\''Brien' git commit -qm 'side three' && git checkout -q main && echo main > a.txt && "
      "git commit -qam main && git checkout -q side";
  const std::string finish = "echo both > a.txt && git add a.txt && GIT_EDITOR=true git rebase --continue";
  const std::string byEngine = sandbox.repoWithCommit("engine");
  const std::string byCli = sandbox.repoWithCommit("cli");
  sh(byEngine, fixture);
  sh(byCli, fixture + " && (git rebase -q --merge main >/dev/null 2>&1 || true)");
  EngineProcess engine(sandbox.environment());
  const Json stopped = ok(engine.request("rebase", byEngine, {{"onto", "main"}}));
  ASSERT_EQ(stopped["result"], "conflict");
  EXPECT_EQ(sh(byEngine, "git status --porcelain"), sh(byCli, "git status --porcelain"));
  EXPECT_EQ(sh(byEngine, "cut -d' ' -f1,3- .git/rebase-merge/git-rebase-todo"),
            sh(byCli, "cut -d' ' -f1,3- .git/rebase-merge/git-rebase-todo"));
  sh(byEngine, finish);
  sh(byCli, finish);
  for (const std::string& repo : {byEngine, byCli}) {
    EXPECT_EQ(sh(repo, "git log --format='%s|%an|%ae|%ad|%T' | sed 's/  */ /g'"),
              sh(byCli, "git log --format='%s|%an|%ae|%ad|%T' | sed 's/  */ /g'"));
    EXPECT_EQ(sh(repo, "git log --oneline | wc -l"), "5\n") << repo;
    EXPECT_EQ(sh(repo, "git status --porcelain"), "") << repo;
    EXPECT_EQ(sh(repo, "git branch --show-current"), "side\n") << repo;
    EXPECT_EQ(sh(repo, "test -e .git/rebase-merge && echo left || echo gone"), "gone\n") << repo;
    sh(repo, "git fsck --full --no-progress");
  }
  EXPECT_EQ(ok(engine.request("status", byEngine))["state"], "clean");
  // Or aborted there, as `git rebase --abort` aborts its own.
  const std::string aborted = sandbox.repoWithCommit("aborted");
  sh(aborted, fixture);
  const std::string side = sh(aborted, "git rev-parse side");
  ASSERT_EQ(ok(engine.request("rebase", aborted, {{"onto", "main"}}))["result"], "conflict");
  sh(aborted, "git rebase --abort");
  EXPECT_EQ(sh(aborted, "git branch --show-current"), "side\n");
  EXPECT_EQ(sh(aborted, "git rev-parse HEAD"), side);
  EXPECT_EQ(sh(aborted, "git status --porcelain"), "");
  EXPECT_EQ(ok(engine.request("status", aborted))["state"], "clean");
}

// An empty remote whose HEAD names no branch: the clone takes the project's default branch, as
// the command line takes init.defaultBranch, and a HEAD aimed at a tag never becomes the clone's.
TEST(EngineRepoStates, EmptyRemoteNamingNoBranchTakesTheDefaultBranch) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare empty.git && git --git-dir=empty.git symbolic-ref HEAD refs/tags/none");
  const std::string url = "file://" + sandbox.path("empty.git");
  sh(sandbox.root(), "git -c init.defaultBranch=develop clone -q " + url + " cli 2>/dev/null");
  EngineProcess engine(sandbox.environment());
  const std::string clone = sandbox.path("clone");
  ok(engine.request("clone", clone, {{"url", url}, {"defaultBranch", "develop"}}));
  EXPECT_EQ(sh(clone, "git symbolic-ref HEAD"), sh(sandbox.path("cli"), "git symbolic-ref HEAD"));
  EXPECT_EQ(sh(clone, "git symbolic-ref HEAD"), "refs/heads/develop\n");
  sh(clone, "echo one > a.txt");
  ok(engine.request("commit", clone, {{"message", "first"}}));
  ok(engine.request("push", clone, {{"remote", "origin"}, {"setUpstream", true}}));
  EXPECT_EQ(sh(sandbox.root(), "git ls-remote " + url + " 'refs/*' | cut -f2"), "refs/heads/develop\n");
  EXPECT_EQ(sh(clone, "git status --porcelain"), "");
  // A default branch git would refuse as a name falls back to main.
  sh(sandbox.root(), "git init -q --bare other.git && git --git-dir=other.git symbolic-ref HEAD refs/tags/none");
  ok(engine.request("clone", sandbox.path("fallback"),
                    {{"url", "file://" + sandbox.path("other.git")}, {"defaultBranch", "bad..name"}}));
  EXPECT_EQ(sh(sandbox.path("fallback"), "git symbolic-ref HEAD"), "refs/heads/main\n");
  sh(clone, "git fsck --full --no-progress");
}

}  // namespace
}  // namespace tovik_git::testing
