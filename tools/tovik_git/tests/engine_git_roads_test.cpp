// Pull, branch switch, clone, merge, conflict resolution, abort, push and Discard in repositories
// only the git command handles as git does (git-lfs, a clean/smudge filter, hooks, a sparse
// index): the working tree the engine leaves is, byte for byte, the one git leaves in a twin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tracked files of two working trees differ nowhere: contents, links and modes.
void expectSameTree(const std::string& ours, const std::string& twin) {
  const std::string listed = sh(twin, "git ls-files -z | tr '\\0' '\\n'");
  EXPECT_EQ(sh(ours, "git ls-files -s"), sh(twin, "git ls-files -s"));
  std::istringstream lines(listed);
  for (std::string path; std::getline(lines, path);) {
    SCOPED_TRACE(path);
    namespace fs = std::filesystem;
    const fs::path a = fs::path(ours) / path;
    const fs::path b = fs::path(twin) / path;
    ASSERT_EQ(fs::is_symlink(a), fs::is_symlink(b));
    if (fs::is_symlink(b)) {
      EXPECT_EQ(fs::read_symlink(a), fs::read_symlink(b));
      continue;
    }
    EXPECT_EQ(bytesOf(a.string()), bytesOf(b.string()));
    EXPECT_EQ(fs::status(a).permissions(), fs::status(b).permissions());
  }
  EXPECT_EQ(sh(ours, "git status --porcelain"), "");
}

// An origin whose main holds an LFS picture and a rot13-filtered note, a clone the engine works
// in ("mine"), a twin the git command works in, and "other", which pushes.
struct FilteredRemote {
  Sandbox sandbox;
  std::string mine, twin, other;
  FilteredRemote() {
    sh(sandbox.root(),
       "git lfs install > /dev/null && git config --global filter.rot13.clean 'tr A-Za-z N-ZA-Mn-za-m' && "
       "git config --global filter.rot13.smudge 'tr A-Za-z N-ZA-Mn-za-m' && git init -q --bare -b main origin.git && "
       "git init -q -b main seed && cd seed && git lfs track '*.png' > /dev/null && "
       "echo 'notes.txt filter=rot13' >> .gitattributes && head -c 3000 /dev/urandom > photo.png && "
       "echo 'Meet at the mill' > notes.txt && git add -A && git commit -qm first && "
       "git remote add origin file://" + sandbox.path("origin.git") + " && git push -q -u origin main 2> /dev/null");
    for (const char* name : {"mine", "twin", "other"})
      sh(sandbox.root(), std::string("git clone -q file://") + sandbox.path("origin.git") + " " + name);
    mine = sandbox.path("mine");
    twin = sandbox.path("twin");
    other = sandbox.path("other");
  }
  void push(const std::string& change) { sh(other, change + " && git add -A && git commit -qm change && git push -q 2> /dev/null"); }
};

TEST(EngineGitRoads, PullSwitchAndCloneWriteWhatGitWritesUnderLfsAndAFilter) {
  FilteredRemote remote;
  EngineProcess engine(remote.sandbox.environment());
  // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {remote.sandbox.root()}}}));
  remote.push("head -c 5000 /dev/urandom > photo.png && echo 'Meet at the new mill' > notes.txt");
  ok(engine.request("pull", remote.mine, {{"remote", "origin"}, {"strategy", "rebase"}}));
  sh(remote.twin, "git pull -q --rebase");
  expectSameTree(remote.mine, remote.twin);
  EXPECT_EQ(bytesOf(remote.mine + "/notes.txt"), "Meet at the new mill\n");
  sh(remote.mine, "git lfs fsck > /dev/null && git fsck --full --no-progress");

  // A local commit of each, then a merge pull whose merge commit git makes.
  sh(remote.mine, "echo local > local.txt && git add -A && git commit -qm local");
  sh(remote.twin, "echo local > local.txt && git add -A && git commit -qm local");
  remote.push("head -c 4000 /dev/urandom > second.png");
  const Json merged = ok(engine.request("pull", remote.mine, {{"remote", "origin"}, {"strategy", "merge"}}));
  EXPECT_EQ(merged["result"], "merged");
  sh(remote.twin, "git pull -q --no-rebase --no-edit");
  expectSameTree(remote.mine, remote.twin);
  EXPECT_EQ(sh(remote.mine, "git log -1 --format=%s%n%P | wc -w"), sh(remote.twin, "git log -1 --format=%s%n%P | wc -w"));

  // A branch the remote has, switched to with the engine and with git.
  sh(remote.other, "git checkout -qb feature && head -c 2000 /dev/urandom > photo.png && echo 'Feature text' > notes.txt && "
                   "git commit -qam feature && git push -q origin feature 2> /dev/null");
  ok(engine.request("fetch", remote.mine, {{"remote", "origin"}}));
  sh(remote.twin, "git fetch -q");
  const Json switched = ok(engine.request("checkout", remote.mine, {{"branch", "feature"}, {"dirty", "carry"}}));
  EXPECT_EQ(switched["head"]["branch"], "feature");
  sh(remote.twin, "git checkout -q feature");
  expectSameTree(remote.mine, remote.twin);
  EXPECT_EQ(sh(remote.mine, "git rev-parse --abbrev-ref feature@{upstream}"), "origin/feature\n");

  const std::string cloned = remote.sandbox.path("cloned");
  ok(engine.request("clone", cloned, {{"url", "file://" + remote.sandbox.path("origin.git")}}));
  sh(remote.sandbox.root(), "git clone -q file://" + remote.sandbox.path("origin.git") + " twin-clone");
  expectSameTree(cloned, remote.sandbox.path("twin-clone"));
  EXPECT_NE(bytesOf(cloned + "/photo.png").rfind("version https://git-lfs", 0), 0u);
  sh(cloned, "git lfs fsck > /dev/null");
}

// git-lfs sends the files its pointers name in its pre-push hook: the push goes through git.
TEST(EngineGitRoads, APushWithAPrePushHookRunsItAndTheRemoteGetsTheLfsFiles) {
  FilteredRemote remote;
  EngineProcess engine(remote.sandbox.environment());
  // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {remote.sandbox.root()}}}));
  sh(remote.mine, "head -c 6000 /dev/urandom > new.png && git add -A && git commit -qm picture");
  ok(engine.request("push", remote.mine, {{"remote", "origin"}, {"branch", "main"}}));
  sh(remote.sandbox.root(), "git clone -q file://" + remote.sandbox.path("origin.git") + " fresh");
  EXPECT_EQ(bytesOf(remote.sandbox.path("fresh/new.png")), bytesOf(remote.mine + "/new.png"));
  sh(remote.sandbox.path("fresh"), "git lfs fsck > /dev/null");

  // Without git the same push is refused in plain words.
  sh(remote.mine, "echo more > more.txt && git add -A && git commit -qm more && mkdir -p ../no-git");
  std::map<std::string, std::string> environment = remote.sandbox.environment();
  environment["PATH"] = remote.sandbox.path("no-git");
  EngineProcess withoutGit(environment);
  const Json refused = withoutGit.request("push", remote.mine, {{"remote", "origin"}, {"branch", "main"}});
  ASSERT_EQ(failure(refused), "unsupported_op");
  EXPECT_EQ(refused["error"]["detail"]["reason"], "needsGit");
}

// A filter with only a smudge side writes files out through its command and reads them in as
// they are: the switch leaves the bytes git's leaves, and the status git tells of each is the same.
TEST(EngineGitRoads, ASwitchUnderASmudgeOnlyFilterWritesWhatGitWrites) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "git config --global filter.upper.smudge 'tr a-z A-Z' && echo 'note.txt filter=upper' > .gitattributes && "
           "echo 'QUIET WORDS' > note.txt && git add -A && git commit -qm note && git checkout -qb side && "
           "echo 'other words' > note.txt && git commit -qam side && git checkout -q main && git clone -q . ../twin");
  EngineProcess engine(sandbox.environment());
  // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {sandbox.root()}}}));
  ok(engine.request("checkout", repo, {{"branch", "side"}, {"dirty", "carry"}}));
  sh(sandbox.path("twin"), "git checkout -q side");
  EXPECT_EQ(bytesOf(repo + "/note.txt"), "OTHER WORDS\n");
  EXPECT_EQ(bytesOf(repo + "/note.txt"), bytesOf(sandbox.path("twin/note.txt")));
  EXPECT_EQ(sh(repo, "git status --porcelain"), sh(sandbox.path("twin"), "git status --porcelain"));
}

// A conflict in a sparse index: resolved with a side, continued, or aborted, by git; a refusing
// pre-merge-commit hook stops the merge as it stops git's.
TEST(EngineGitRoads, ConflictsInASparseIndexAreResolvedContinuedAndAborted) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "mkdir -p kept/deep hidden && echo k > kept/deep/k.txt && echo h > hidden/h.txt && git add -A && "
           "git commit -qm tree && git checkout -qb side && echo theirs > a.txt && git commit -qam theirs && "
           "git checkout -q main && echo ours > a.txt && git commit -qam ours && "
           "git sparse-checkout init --cone --sparse-index && git sparse-checkout set kept");
  EngineProcess engine(sandbox.environment());
  // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {sandbox.root()}}}));
  const Json stopped = ok(engine.request("merge", repo, {{"branch", "side"}, {"strategy", "merge"}}));
  ASSERT_EQ(stopped["result"], "conflict");
  ASSERT_EQ(stopped["conflicts"].size(), 1u);
  const Json resolved = ok(engine.request("mark_resolved", repo, {{"path", "a.txt"}, {"content", "ours\n"}}));
  EXPECT_EQ(resolved["remaining"], 0);
  EXPECT_EQ(ok(engine.request("continue", repo))["result"], "merged");
  EXPECT_EQ(sh(repo, "git log -1 --format=%P | wc -w"), "2\n");
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
  sh(repo, "git fsck --full --no-progress");

  sh(repo, "git checkout -q side && echo again > a.txt && git commit -qam again && git checkout -q main");
  const std::string head = sh(repo, "git rev-parse HEAD");
  ASSERT_EQ(ok(engine.request("merge", repo, {{"branch", "side"}, {"strategy", "merge"}}))["result"], "conflict");
  EXPECT_EQ(ok(engine.request("abort", repo))["state"], "clean");
  EXPECT_EQ(sh(repo, "git rev-parse HEAD"), head);
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");

  sh(repo, "git checkout -q side && git reset -q --hard main && echo k2 > kept/deep/k.txt && git commit -qam k2 && git checkout -q main && "
           "printf '#!/bin/sh\\necho no merges today >&2\\nexit 1\\n' > .git/hooks/pre-merge-commit && "
           "chmod +x .git/hooks/pre-merge-commit");
  const Json refused = engine.request("merge", repo, {{"branch", "side"}, {"strategy", "merge"}});
  ASSERT_EQ(failure(refused), "internal");
  EXPECT_EQ(refused["error"]["detail"]["reason"], "commitStopped");
  EXPECT_NE(refused["error"]["message"].get<std::string>().find("no merges today"), std::string::npos);
  EXPECT_EQ(sh(repo, "git rev-parse HEAD"), head);
  EXPECT_EQ(ok(engine.request("abort", repo))["state"], "clean");
}

// Discard writes what `git checkout` writes: a link, a name that is not UTF-8, CRLF line ends, an
// expanded ident and an executable bit, by libgit2; with an encoded file too, by git.
TEST(EngineGitRoads, DiscardWritesWhatACheckoutWrites) {
  for (const bool encoded : {false, true}) {
    SCOPED_TRACE(encoded ? "with a working-tree-encoding" : "libgit2's own checkout");
    Sandbox sandbox;
    const std::string repo = sandbox.repoWithCommit("repo");
    const std::string encodedFile = encoded ? "printf 'utf16.txt working-tree-encoding=UTF-16LE text\\n' >> .gitattributes && "
                                              "printf 'h\\0e\\0l\\0l\\0o\\0\\n\\0' > utf16.txt && "
                                            : "";
    sh(repo, encodedFile + "printf 'crlf.txt eol=crlf\\nident.txt ident\\n' >> .gitattributes && "
             "printf 'one\\ntwo\\n' > crlf.txt && printf '$Id$\\n' > ident.txt && ln -s a.txt link && "
             "printf 'x\\n' > \"$(printf 'caf\\351.txt')\" && printf '#!/bin/sh\\n' > run.sh && chmod +x run.sh && "
             "git add -A && git commit -qm forms && git clone -q . ../twin");
    sh(repo, std::string(encoded ? "rm utf16.txt && printf 'hi\\n' > utf16.txt && " : "") +
                 "rm -f crlf.txt ident.txt run.sh link && echo changed > crlf.txt && echo x > ident.txt && "
                 "echo plain > link && printf '#!/bin/sh\\n' > run.sh && echo y > \"$(printf 'caf\\351.txt')\"");
    EngineProcess engine(sandbox.environment());
    // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
    ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {sandbox.root()}}}));
    const Json status = ok(engine.request("status", repo));
    Json paths = Json::array();
    for (const Json& entry : status["entries"]) paths.push_back(entry["path"]);
    ASSERT_EQ(paths.size(), encoded ? 6u : 5u);
    // A list longer than asked for comes as its first rows and the count of them all.
    const Json listed = ok(engine.request("status", repo, {{"includeIgnored", false}, {"limit", 2}}));
    EXPECT_EQ(listed["entries"].size(), 2u);
    EXPECT_EQ(listed["total"], paths.size());
    ok(engine.request("checkout_paths", repo, {{"rev", "HEAD"}, {"paths", paths}}));
    expectSameTree(repo, sandbox.path("twin"));
  }
}

TEST(EngineGitRoads, TheFirstCommitListsItsFilesAgainstTheEmptyTree) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {sandbox.root()}}}));
  const Json listed = ok(engine.request("diff_name_status", repo,
                                        {{"from", "4b825dc642cb6eb9a060e54bf8d69288fbee4904"}, {"to", "HEAD"}}));
  ASSERT_EQ(listed["entries"].size(), 1u);
  EXPECT_EQ(listed["entries"][0]["path"], "a.txt");
  EXPECT_EQ(listed["entries"][0]["status"], "A");
}

// A large untracked folder is one row, as `git status` tells it, in a repository the engine reads
// itself; every file when all are asked for.
TEST(EngineGitRoads, UntrackedFoldersAreOneRowAsGitStatusTellsThem) {
  for (const char* fixture : {"true"}) {
    SCOPED_TRACE(fixture);
    Sandbox sandbox;
    const std::string repo = sandbox.repoWithCommit("repo");
    sh(repo, std::string(fixture) + " && mkdir -p node_modules/a/b tracked && echo t > tracked/t.txt && "
                                     "git add tracked && git commit -qm tracked && "
                                     "for i in $(seq 1200); do echo $i > node_modules/a/b/f$i.js; done && mkdir fresh && echo s > fresh/screen.txt && "
                                     "echo new > tracked/new.txt && echo top > top.txt");
    EngineProcess engine(sandbox.environment());
    // These repositories' hooks and filters are the test's own: the engine is told they are trusted.
    ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {sandbox.root()}}}));
    std::string listed;
    const Json status = ok(engine.request("status", repo));
    for (const Json& entry : status["entries"]) listed += "?? " + entry["path"].get<std::string>() + "\n";
    // git folds fresh/ too; a folder of a few new files keeps them as rows, as the studio shows them.
    EXPECT_EQ(listed, sh(repo, "git status --porcelain | sed 's|^?? fresh/$|?? fresh/screen.txt|'"));
    const Json all = ok(engine.request("status", repo, {{"includeIgnored", false}, {"untracked", "all"}}));
    EXPECT_EQ(all["entries"].size(), 1203u);
  }
}

}  // namespace
}  // namespace tovik_git::testing
