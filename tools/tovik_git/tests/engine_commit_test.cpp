// Commits, branches, merges and rebases made by the engine, checked with the git command line.
#include <gtest/gtest.h>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

// Strips newlines and spaces from the end only, so one-line git output can be compared with a
// plain string: "main\n" becomes "main". Tabs, carriage returns and leading blanks stay, and an
// empty text comes back empty.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Null `paths` takes in every change, untracked files and new folders included, without a `git
// add` first.
TEST(EngineCommit, CommitsAllChangesIntoAValidHistory) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "echo two >> a.txt && echo n > new.txt && mkdir d && echo x > d/x.txt");
  EngineProcess engine(sandbox.environment());
  const Json result = ok(engine.request("commit", repo,
                                        {{"message", "Add files\n\nwith a body"},
                                         {"paths", nullptr},
                                         {"author", nullptr},
                                         {"allowEmpty", false}}));
  // One modified file (a.txt) and two new ones (new.txt and d/x.txt) make 3; the folder d itself
  // is not counted.
  EXPECT_EQ(result["filesChanged"], 3);
  EXPECT_EQ(trimmed(sh(repo, "git log -1 --format=%H")), result["oid"]);
  // The blank line between subject and body belongs to neither %s nor %b, so the expected text has
  // a single newline there.
  EXPECT_EQ(trimmed(sh(repo, "git log -1 --format=%s%n%b")), "Add files\nwith a body");
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
  sh(repo, "git fsck --strict");
  // The first commit left the tree clean, so the same request now has nothing to record and is
  // refused instead of making an empty commit.
  EXPECT_EQ(failure(engine.request("commit", repo, {{"message", "again"}, {"paths", nullptr}})),
            "nothing_to_commit");
}

TEST(EngineCommit, DeletionsAndChosenPaths) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  // Leaves one change of each kind: a.txt deleted, c.txt untracked, b.txt modified. The request
  // names only the first two, so a deletion must be recorded by its path just as an addition is.
  sh(repo,
     "echo b > b.txt && git add b.txt && git commit -qm b && rm a.txt && echo c > c.txt && echo more >> "
     "b.txt");
  EngineProcess engine(sandbox.environment());
  ok(engine.request("commit", repo, {{"message", "only some"}, {"paths", {"a.txt", "c.txt"}}}));
  EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "D\ta.txt\nA\tc.txt\n");
  // The blank first column says the index entry of b.txt still equals HEAD; the M in the second
  // says its edit remains in the working tree alone.
  EXPECT_EQ(sh(repo, "git status --porcelain"), " M b.txt\n");
}

// As `git commit -- paths`: only the chosen paths are recorded, and a file staged before stays
// staged and out of the commit.
TEST(EngineCommit, ChosenPathsLeaveOtherStagedFilesStaged) {
  Sandbox sandbox;
  // s.txt is staged but in no commit, while a.txt and b.txt are edited and not staged. The commit
  // therefore has to take the chosen files from the working tree and pass over what the index
  // already holds.
  const std::string fixture =
      "echo b > b.txt && git add b.txt && git commit -qm b && echo staged > s.txt && git add s.txt && "
      "echo two >> a.txt && echo bb >> b.txt";
  const std::string byEngine = sandbox.repoWithCommit("engine");
  const std::string byCli = sandbox.repoWithCommit("cli");
  sh(byEngine, fixture);
  sh(byCli, fixture + " && git commit -qm 'only a and b' -- a.txt b.txt");
  EngineProcess engine(sandbox.environment());
  const Json made =
      ok(engine.request("commit", byEngine, {{"message", "only a and b"}, {"paths", {"a.txt", "b.txt"}}}));
  // The staged s.txt is not counted, since it stays out of the commit.
  EXPECT_EQ(made["filesChanged"], 2);
  // Both repositories went through the same fixture, one committed by the engine and one by git,
  // so the expected strings are held against git's own behaviour too.
  for (const std::string& repo : {byEngine, byCli}) {
    EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "M\ta.txt\nM\tb.txt\n") << repo;
    EXPECT_EQ(sh(repo, "git status --porcelain"), "A  s.txt\n") << repo;
  }
  // Nothing chosen changed: nothing to commit, though something else is staged.
  EXPECT_EQ(failure(engine.request("commit", byEngine, {{"message", "again"}, {"paths", {"a.txt"}}})),
            "nothing_to_commit");
  // A refused commit must leave the index as it found it, with s.txt still staged.
  EXPECT_EQ(sh(byEngine, "git status --porcelain"), "A  s.txt\n");
}

// Files `git add -N` meant to be added (one empty, one gone from the disk) are committed as the
// command line commits them, chosen and all at once, into a history fsck finds whole; one left
// meant to be added unstages as the command line unstages it.
TEST(EngineCommit, FilesMeantToBeAddedAsTheCommandLineCommitsThem) {
  Sandbox sandbox;
  // `git add -N` records a path without its content. The fixture pairs a file with text and an
  // empty one for the chosen commit (n.txt, e.txt) and for the later full commit (p.txt, q.txt);
  // gone.txt keeps its index entry after its file is removed.
  const std::string fixture =
      "echo x > n.txt && : > e.txt && echo y > p.txt && : > q.txt && echo g > gone.txt && "
      "git add -N n.txt e.txt p.txt q.txt gone.txt && rm gone.txt";
  const std::string byEngine = sandbox.repoWithCommit("engine");
  const std::string byCli = sandbox.repoWithCommit("cli");
  sh(byEngine, fixture);
  sh(byCli, fixture + " && git commit -qm chosen -- e.txt n.txt");
  EngineProcess engine(sandbox.environment());
  ok(engine.request("commit", byEngine, {{"message", "chosen"}, {"paths", {"e.txt", "n.txt"}}}));
  for (const std::string& repo : {byEngine, byCli}) {
    EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "A\te.txt\nA\tn.txt\n") << repo;
    // Entries still only meant to be added show in the second column, as changes of the working
    // tree. --no-renames keeps a row for each path, so the deleted gone.txt cannot be paired with
    // an added file.
    EXPECT_EQ(sh(repo, "git status --porcelain --no-renames"), " D gone.txt\n A p.txt\n A q.txt\n") << repo;
    sh(repo, "git fsck --full --strict --no-progress");
    // The command line does the reset in both repositories, so here it works on the index the
    // engine wrote. Losing its entry turns p.txt into an untracked file.
    sh(repo, "git reset -q -- p.txt");
    EXPECT_EQ(sh(repo, "git status --porcelain --no-renames"), " D gone.txt\n A q.txt\n?? p.txt\n") << repo;
  }
  // By now p.txt is untracked, q.txt is still meant to be added and gone.txt has no file. The
  // first two are committed as additions; gone.txt leaves no trace in the commit because HEAD
  // never held it.
  ok(engine.request("commit", byEngine, {{"message", "all"}, {"paths", nullptr}}));
  sh(byCli, "git add -A && git commit -qm all");
  for (const std::string& repo : {byEngine, byCli}) {
    EXPECT_EQ(sh(repo, "git show --name-status --format= HEAD"), "A\tp.txt\nA\tq.txt\n") << repo;
    EXPECT_EQ(sh(repo, "git status --porcelain"), "") << repo;
    sh(repo, "git fsck --full --strict --no-progress");
  }
}

TEST(EngineCommit, IdentityFromConfigureOrMissing) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  // The name the other tests commit under is not in the repository's own config, as the config
  // test at the end shows, so removing the home file leaves no identity to find.
  sh(sandbox.root(), "rm home/.gitconfig");
  sh(repo, "echo two >> a.txt");
  EngineProcess engine(sandbox.environment());
  EXPECT_EQ(failure(engine.request("commit", repo, {{"message", "who"}})), "identity_missing");
  // Sent to the same running engine without a repository. The identity lasts beyond this request:
  // the commit that was just refused succeeds when it is repeated unchanged.
  ok(engine.requestWithoutRepo(
      "configure", {{"ssh", nullptr}, {"identity", {{"name", "Ada"}, {"email", "ada@example.com"}}}}));
  ok(engine.request("commit", repo, {{"message", "who"}}));
  EXPECT_EQ(trimmed(sh(repo, "git log -1 --format='%an <%ae>'")), "Ada <ada@example.com>");
}

TEST(EngineCommit, InitAndFirstCommitOnAnUnbornBranch) {
  Sandbox sandbox;
  const std::string repo = sandbox.path("made");
  EngineProcess engine(sandbox.environment());
  const Json made = ok(engine.request("init", repo, {{"initialBranch", "trunk"}, {"bare", false}}));
  // HEAD already names the branch, but no commit exists for it to point to.
  EXPECT_EQ(made["head"]["unborn"], true);
  EXPECT_EQ(failure(engine.request("init", repo, {{"initialBranch", "trunk"}})), "repo_exists");
  sh(repo, "echo x > x.txt");
  ok(engine.request("commit", repo, {{"message", "first"}}));
  // This lookup needs a commit behind HEAD, so it shows both that the first commit was made and
  // that it landed on the branch chosen at init.
  EXPECT_EQ(trimmed(sh(repo, "git rev-parse --abbrev-ref HEAD")), "trunk");
  sh(repo, "git fsck --strict");
}

TEST(EngineBranches, CreateSwitchCarryAndDelete) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  // The edit is made before the branch is created. The new branch starts at HEAD, so switching to
  // it changes no file and the edit can be carried along.
  sh(repo, "echo wip >> a.txt");
  const Json created =
      ok(engine.request("branch_create", repo,
                        {{"name", "feature/x"}, {"target", "HEAD"}, {"checkout", true}, {"dirty", "carry"}}));
  EXPECT_EQ(created["head"]["branch"], "feature/x");
  EXPECT_EQ(sh(repo, "git status --porcelain"), " M a.txt\n");
  EXPECT_EQ(failure(engine.request("branch_create", repo, {{"name", "feature/x"}})), "branch_exists");
  ok(engine.request("commit", repo, {{"message", "feature work"}}));
  // The commit above made a.txt differ between main and feature/x. Switching would now overwrite
  // this uncommitted edit, so even "carry" has to refuse and name the path.
  sh(repo, "echo other > a.txt");
  const Json blocked = engine.request("checkout", repo, {{"branch", "main"}, {"dirty", "carry"}});
  EXPECT_EQ(failure(blocked), "dirty_worktree");
  EXPECT_EQ(blocked["error"]["detail"]["paths"], Json::array({"a.txt"}));
  sh(repo, "git checkout -q -- a.txt");
  ok(engine.request("checkout", repo, {{"branch", "main"}, {"dirty", "carry"}, {"createFromRemote", true}}));
  EXPECT_EQ(trimmed(sh(repo, "git rev-parse --abbrev-ref HEAD")), "main");
  const Json branches = ok(engine.request("branches", repo));
  ASSERT_EQ(branches["local"].size(), 2u);
  EXPECT_EQ(failure(engine.request("checkout", repo, {{"branch", "nope"}})), "branch_missing");
  // feature/x holds a commit main does not have, a case in which plain `git branch -d` refuses;
  // hence `force`.
  ok(engine.request("branch_delete", repo, {{"name", "feature/x"}, {"force", true}}));
  EXPECT_EQ(trimmed(sh(repo, "git branch --format='%(refname:short)'")), "main");
}

TEST(EngineIntegration, ConflictedRebaseFinishedThroughTheEngineLeavesAClean) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  // Both branches rewrite the same line of a.txt, which makes the conflict certain; s.txt exists
  // only on side and applies without one. The script ends on side, the branch to be rebased.
  sh(repo,
     "git checkout -qb side && echo side > a.txt && echo s > s.txt && git add . && git commit -qm side && "
     "git checkout -q main && echo main > a.txt && git commit -qam main && git checkout -q side");
  EngineProcess engine(sandbox.environment());
  // Stopping at a conflict is a successful answer whose result is "conflict". Only the attempt to
  // continue with the path unresolved is an error, with a code of the same name.
  const Json stopped = ok(engine.request("rebase", repo, {{"onto", "main"}}));
  ASSERT_EQ(stopped["result"], "conflict");
  EXPECT_EQ(ok(engine.request("status", repo))["state"], "rebase");
  EXPECT_EQ(failure(engine.request("continue", repo)), "conflict");
  const Json left = ok(
      engine.request("mark_resolved", repo, {{"path", "a.txt"}, {"content", "both\n"}, {"remove", false}}));
  EXPECT_EQ(left["remaining"], 0);
  const Json done = ok(engine.request("continue", repo));
  EXPECT_EQ(done["result"], "rebased");
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
  // Newest first: side now sits on top of main in a straight line, with its message kept and no
  // merge commit.
  EXPECT_EQ(sh(repo, "git log --format=%s"), "side\nmain\nfirst commit\n");
  EXPECT_EQ(sh(repo, "git show HEAD:a.txt"), "both\n");
  sh(repo, "git fsck --strict");
  // Finishing must clear the rebase state, so another continue finds nothing to go on with.
  EXPECT_EQ(failure(engine.request("continue", repo)), "not_in_progress");
}

TEST(EngineIntegration, MergeConflictResolvedByAMergedFileThenAborted) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  // Side changes the last of five lines and main the first, far enough apart to merge without a
  // conflict.
  sh(repo,
     "printf 'a\\nb\\nc\\nd\\ne\\n' > a.txt && git commit -qam base && git checkout -qb side && "
     "printf 'a\\nb\\nc\\nd\\nE\\n' > a.txt && git commit -qam side && git checkout -q main && "
     "printf 'A\\nb\\nc\\nd\\ne\\n' > a.txt && echo other > o.txt && git add . && git commit -qm main");
  EngineProcess engine(sandbox.environment());
  const Json clean = ok(engine.request("merge", repo, {{"branch", "side"}, {"strategy", "merge"}}));
  EXPECT_EQ(clean["result"], "merged");
  EXPECT_EQ(sh(repo, "git show HEAD:a.txt"), "A\nb\nc\nd\nE\n");
  // %P prints the parent hashes with a space between them: 40 + 1 + 40 = 81 characters, so the
  // merge has exactly two parents.
  EXPECT_EQ(trimmed(sh(repo, "git log -1 --format=%P")).size(), 81u);

  // HEAD~1 is the merge's first parent, main as it was before the merge. Both branches then
  // replace the whole of a.txt, so this merge must conflict.
  sh(repo,
     "git checkout -qb two HEAD~1 && echo two > a.txt && git commit -qam two && git checkout -q main && "
     "echo one > a.txt && git commit -qam one");
  const Json conflict = ok(engine.request("merge", repo, {{"branch", "two"}, {"strategy", "merge"}}));
  ASSERT_EQ(conflict["result"], "conflict");
  const Json entry = ok(engine.request("status", repo))["conflicts"][0];
  // The three sides go back just as status gave them. Favouring theirs settles the clash with
  // "two" in the answer, but the merge stays open until the abort below.
  const Json merged = ok(engine.request("merge_file", repo,
                                        {{"path", "a.txt"},
                                         {"ancestor", entry["ancestor"]},
                                         {"ours", entry["ours"]},
                                         {"theirs", entry["theirs"]},
                                         {"favor", "theirs"},
                                         {"labels", {{"ours", "ours"}, {"theirs", "theirs"}}}}));
  EXPECT_EQ(merged["content"], "two\n");
  ok(engine.request("abort", repo));
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
  EXPECT_EQ(sh(repo, "git show HEAD:a.txt"), "one\n");
  // Each branch has commits the other lacks, so main cannot simply move forward to `two`.
  EXPECT_EQ(failure(engine.request("merge", repo, {{"branch", "two"}, {"strategy", "ff_only"}})),
            "non_fast_forward");
}

// As `git merge --abort`: the merge's own paths go back to HEAD, the user's other work stays.
TEST(EngineIntegration, AbortedMergeKeepsChangesItDidNotTouch) {
  Sandbox sandbox;
  // u.txt is the same on both branches, so the merge has no reason to touch it and its uncommitted
  // edit must survive. new.txt comes from side alone, so an abort has to remove it again.
  const std::string fixture =
      "echo u > u.txt && git add u.txt && git commit -qm u && git checkout -qb side && echo side > a.txt && "
      "echo new > new.txt && git add . && git commit -qm side && git checkout -q main && echo main > a.txt && "
      "git commit -qam main && echo edit >> u.txt && echo untracked > x.txt";
  const std::string byEngine = sandbox.repoWithCommit("engine");
  const std::string byCli = sandbox.repoWithCommit("cli");
  sh(byEngine, fixture);
  // A conflicted `git merge` exits with an error, which would break the && chain. The subshell
  // ends with the MERGE_HEAD test instead, so the abort runs only if the merge really stopped.
  sh(byCli, fixture + " && (git merge -q side >/dev/null 2>&1; test -f .git/MERGE_HEAD) && git merge --abort");
  EngineProcess engine(sandbox.environment());
  const Json stopped = ok(engine.request("merge", byEngine, {{"branch", "side"}, {"strategy", "merge"}}));
  ASSERT_EQ(stopped["result"], "conflict");
  EXPECT_EQ(sh(byEngine, "git status --porcelain"), "UU a.txt\nA  new.txt\n M u.txt\n?? x.txt\n");
  const Json aborted = ok(engine.request("abort", byEngine));
  EXPECT_EQ(aborted["state"], "clean");
  for (const std::string& repo : {byEngine, byCli}) {
    EXPECT_EQ(sh(repo, "git status --porcelain"), " M u.txt\n?? x.txt\n") << repo;
    EXPECT_EQ(sh(repo, "cat u.txt a.txt; test ! -e new.txt && test ! -e .git/MERGE_HEAD"), "u\nedit\nmain\n")
        << repo;
  }

  // A file staged while the merge is stopped is none of the merge's work: it stays, staged.
  ASSERT_EQ(ok(engine.request("merge", byEngine, {{"branch", "side"}, {"strategy", "merge"}}))["result"], "conflict");
  sh(byEngine, "echo staged > s.txt && git add s.txt");
  ok(engine.request("abort", byEngine));
  // Before the abort new.txt and s.txt were both staged additions. Only new.txt came from the
  // merge, so it goes while s.txt stays.
  EXPECT_EQ(sh(byEngine, "git status --porcelain"), "A  s.txt\n M u.txt\n?? x.txt\n");
  EXPECT_EQ(sh(byEngine, "cat s.txt"), "staged\n");
}

TEST(EngineConfig, ReadsAndWritesRepositoryValues) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  const Json repoOnly =
      ok(engine.request("config_get", repo, {{"keys", {"user.name", "user.email"}}, {"scope", "repo"}}));
  // A key the repository does not set is answered as null, even though the wider scope below finds
  // a value for it.
  EXPECT_TRUE(repoOnly["values"]["user.name"].is_null());
  const Json all = ok(engine.request("config_get", repo, {{"keys", {"user.name"}}, {"scope", "all"}}));
  EXPECT_EQ(all["values"]["user.name"], "Tester");
  ok(engine.request("config_set", repo, {{"values", {{"user.name", "Local"}}}}));
  // --local reads the repository's own config alone, so this shows where the value was written.
  EXPECT_EQ(trimmed(sh(repo, "git config --local user.name")), "Local");
}

}  // namespace
}  // namespace tovik_git::testing
