// The engine's status and history read repositories the way the git command line does.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

char indexLetter(const std::string& state) {
  if (state == "added") return 'A';
  if (state == "modified") return 'M';
  if (state == "deleted") return 'D';
  if (state == "renamed") return 'R';
  if (state == "typechange") return 'T';
  return '.';
}

// The engine's entries in the reduced porcelain form: "1 XY path", "2 XY path orig", "? path", "u path".
std::set<std::string> engineRows(const Json& status) {
  std::set<std::string> rows;
  for (const Json& entry : status["entries"]) {
    const std::string path = entry["path"];
    if (entry["conflicted"] == true) {
      rows.insert("u " + path);
    } else if (entry["worktree"] == "untracked") {
      rows.insert("? " + path);
    } else if (entry["worktree"] == "ignored") {
      rows.insert("! " + path);
    } else {
      const char x = indexLetter(entry["index"]);
      const char y = indexLetter(entry["worktree"]);
      if (entry["origPath"].is_string() && entry["index"] == "renamed") {
        rows.insert(std::string("2 ") + x + y + " " + path + " " + entry["origPath"].get<std::string>());
      } else {
        rows.insert(std::string("1 ") + x + y + " " + path);
      }
    }
  }
  return rows;
}

struct CliStatus {
  std::string branch;
  std::set<std::string> rows;
};

// With `ignored`, the ignored files too, a folder ignored whole as the folder.
CliStatus cliStatus(const std::string& repo, bool ignored = false) {
  CliStatus status;
  std::istringstream lines(sh(repo, std::string("git status --porcelain=v2 --branch --untracked-files=all") +
                                        (ignored ? " --ignored=matching" : "")));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    std::vector<std::string> parts;
    for (std::string part; fields >> part;) parts.push_back(part);
    if (kind == "#" && parts.size() >= 2 && parts[0] == "branch.head") status.branch = parts[1];
    if (kind == "1") status.rows.insert("1 " + parts[0] + " " + parts.back());
    if (kind == "2") {
      // "2 XY sub mH mI mW hH hI Xscore path\torig": the last two words are path and origin.
      status.rows.insert("2 " + parts[0] + " " + parts[parts.size() - 2] + " " + parts.back());
    }
    if (kind == "u") status.rows.insert("u " + parts.back());
    if (kind == "?") status.rows.insert("? " + parts.back());
    if (kind == "!") status.rows.insert("! " + parts.back());
  }
  return status;
}

struct StatusCase {
  const char* name;
  const char* setup;  // run in a repository with one commit of a.txt
  const char* state;
  bool withIgnored = false;
  // The folder whose status is read, inside the repository: a clone or worktree the setup made.
  const char* at = "";
};

// Every untracked file, as the command line's --untracked-files=all lists them.
const Json kEveryFile = {{"includeIgnored", false}, {"untracked", "all"}};

class EngineStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(EngineStatusTest, MatchesTheCommandLine) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, GetParam().setup);
  EngineProcess engine(sandbox.environment());
  const Json status = ok(engine.request("status", repo, {{"includeIgnored", GetParam().withIgnored}, {"untracked", "all"}}));
  const CliStatus expected = cliStatus(repo, GetParam().withIgnored);
  EXPECT_EQ(engineRows(status), expected.rows);
  if (expected.branch == "(detached)") {
    EXPECT_TRUE(status["branch"].is_null());
  } else {
    EXPECT_EQ(status["branch"], expected.branch);
  }
  EXPECT_EQ(status["state"], GetParam().state);
}

// As the studio asks: the opening first, which reads the index ahead, then the status, whose
// comparison of HEAD and the index the index's cached trees may settle; and once more after the
// command line has refreshed the index.
TEST_P(EngineStatusTest, MatchesTheCommandLineAfterTheOpening) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, GetParam().setup);
  const std::string folder = std::string(GetParam().at).empty() ? repo : repo + "/" + GetParam().at;
  EngineProcess engine(sandbox.environment());
  ok(engine.request("open", folder));
  const Json args = {{"includeIgnored", GetParam().withIgnored}, {"untracked", "all"}};
  const Json first = ok(engine.request("status", folder, args));
  EXPECT_EQ(engineRows(first), cliStatus(folder, GetParam().withIgnored).rows);
  EXPECT_EQ(first["state"], GetParam().state);
  EXPECT_EQ(engineRows(ok(engine.request("status", folder, args))), cliStatus(folder, GetParam().withIgnored).rows);
}

constexpr const char* kDivergedMain =
    "git checkout -qb side && echo side > a.txt && git commit -qam side && git checkout -q main && "
    "echo main > a.txt && git commit -qam main";

constexpr const char* kOneFolderOfManyFiles =
    "mkdir -p flat keep e && for i in $(seq 1 600); do echo $i > flat/f$i.txt; done && echo k > keep/k.txt && "
    "echo x > e/x.txt && printf '*.log\\nbuild/\\n' > .gitignore && ln -s flat/f1.txt link && git add -A && "
    "git commit -qm flat && echo ch > flat/f5.txt && rm flat/f6.txt && echo n > flat/new.txt && "
    "echo l > flat/a.log && mkdir -p flat/build newdir/sub && echo b > flat/build/o.txt && "
    "echo q > newdir/sub/q.txt && echo l > newdir/i.log && chmod +x flat/f7.txt && git add flat/new.txt && "
    "echo more >> flat/new.txt && "
    "mv keep keep2 && ln -s keep2 keep && rm -r e && echo file > e && mkdir inner && "
    "(cd inner && git init -q && echo i > i.txt) && rm link && mkdir link && echo z > link/z.txt";

// What the scan settles without libgit2 beside what it leaves to it: files grown, emptied and
// filled, one become a link, new files and links, new files in a tracked folder an ignore rule
// names, rules undone by a later one.
constexpr const char* kSettledByTheScan =
    "mkdir -p d/out d/sub && echo k > d/keep.txt && echo e > d/sub/e.txt && : > empty.txt && echo o > d/out/o.txt && "
    "printf 'out/\\n*.tmp\\n!keep.tmp\\n' > d/.gitignore && git add -A && git add -f d/out/o.txt && "
    "git commit -qm settled && echo n > d/out/n.txt && echo t > d/x.tmp && echo k > d/keep.tmp && "
    "ln -s keep.txt d/link && rm d/sub/e.txt && ln -s ../keep.txt d/sub/e.txt && echo now > empty.txt && "
    ": > a.txt && echo grown >> d/keep.txt";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, EngineStatusTest,
    ::testing::Values(
        StatusCase{"clean", "true", "clean"},
        StatusCase{"edits", "echo two >> a.txt && echo n > new.txt && mkdir -p d/e && echo x > d/e/f.txt",
                   "clean"},
        StatusCase{"staged", "echo s > s.txt && git add s.txt && echo more >> s.txt && git rm -q a.txt",
                   "clean"},
        StatusCase{"renamed", "git mv a.txt b.txt", "clean"},
        // The working tree is read a top-level entry at a time: a name that starts another (d and
        // d.txt), a folder gone from the disk, a rename across folders and a change inside it.
        StatusCase{"acrossFolders",
                   "mkdir -p d x/y && echo 1 > d/k.txt && echo 2 > d.txt && echo 3 > x/y/z.txt && git add -A && "
                   "git commit -qm more && rm -r x && echo changed > d.txt && mkdir e && git mv d/k.txt e/k.txt && "
                   "echo again >> e/k.txt && echo n > d/new.txt",
                   "clean"},
        // One folder holds most of the files, and a folder inside it most of those: each is read
        // in parts, its files, links, deletions, renames and new files included.
        StatusCase{"oneLargeFolder",
                   "mkdir -p src/deep/deeper src/gone && for i in $(seq 1 700); do echo $i > src/f$i.txt; "
                   "echo $i > src/deep/g$i.txt; done && echo k > src/gone/k.txt && ln -s f1.txt src/link && "
                   "printf '*.log\\nout/\\n' > src/.gitignore && git add -A && git commit -qm many && rm -r src/gone && "
                   "mkdir src/out && echo o > src/out/o.txt && "
                   "echo changed > src/f7.txt && echo changed > src/deep/g700.txt && rm src/f8.txt && "
                   "git mv src/f9.txt src/deep/f9.txt && echo n > src/deep/deeper/new.txt && echo x > src/x.log && "
                   "echo u > src/f70 && echo s > src/deep/s.txt && git add src/deep/s.txt",
                   "clean"},
        // One folder of many files beside folders that became a link, a file and a repository of
        // their own, a link that became a folder, a file made executable, one staged and changed
        // again, new and ignored files and folders; with the ignored ones listed and without.
        StatusCase{"oneFolderOfManyFiles", kOneFolderOfManyFiles, "clean"},
        StatusCase{"oneFolderOfManyFilesWithIgnored", kOneFolderOfManyFiles, "clean", true},
        StatusCase{"ignored", "echo '*.log' > .gitignore && echo x > x.log && git add .gitignore", "clean"},
        StatusCase{"settledByTheScan", kSettledByTheScan, "clean"},
        StatusCase{"settledByTheScanWithIgnored", kSettledByTheScan, "clean", true},
        // More new files than the scan tells itself: libgit2 walks their folder.
        StatusCase{"manyNewFiles",
                   "mkdir -p n && echo k > n/k.txt && git add -A && git commit -qm n && for i in $(seq 1 300); do "
                   "echo $i > n/u$i.txt; done && echo '*7.txt' > .gitignore && echo grown >> n/k.txt",
                   "clean", true},
        // Where names fold case or modes are not kept, libgit2 compares them all.
        StatusCase{"foldingCase", "git config core.ignorecase true && echo n > New.txt && echo grown >> a.txt",
                   "clean"},
        StatusCase{"modesNotKept", "git config core.filemode false && chmod +x a.txt && echo n > n.txt && "
                                   "echo more >> a.txt",
                   "clean"},
        StatusCase{"detached", "echo two >> a.txt && git commit -qam two && git checkout -q HEAD~1", "clean"},
        StatusCase{"bothModified",
                   "git checkout -qb side && echo side > a.txt && git commit -qam side && "
                   "git checkout -q main && echo main > a.txt && git commit -qam main && "
                   "(git merge side >/dev/null || true)",
                   "merge"},
        StatusCase{"deletedByThem",
                   "git checkout -qb side && git rm -q a.txt && git commit -qm gone && "
                   "git checkout -q main && echo main > a.txt && git commit -qam main && "
                   "(git merge side >/dev/null || true)",
                   "merge"},
        StatusCase{"midRebase",
                   "git checkout -qb side && echo side > a.txt && git commit -qam side && "
                   "git checkout -q main && echo main > a.txt && git commit -qam main && "
                   "git checkout -q side && (git rebase main >/dev/null 2>&1 || true)",
                   "rebase"},
        // The index's cached trees: kept whole but naming another tree than HEAD's, dropped above a
        // staged path deep in the tree, and the index in its other file formats (entries with
        // extended flags, paths that share prefixes).
        StatusCase{"softReset",
                   "mkdir -p d/e && echo x > d/e/x.txt && git add -A && git commit -qm x && git reset -q --soft HEAD~1 && "
                   "echo two >> a.txt",
                   "clean"},
        StatusCase{"stagedDeep",
                   "mkdir -p d/e && echo x > d/e/x.txt && git add -A && git commit -qm x && echo y >> d/e/x.txt && "
                   "git add d/e/x.txt && echo n > n.txt",
                   "clean"},
        StatusCase{"stagedAndUnstaged", "echo two >> a.txt && git add a.txt && git reset -q a.txt", "clean"},
        StatusCase{"indexVersion4",
                   "mkdir -p dir/sub && for i in 1 2 3; do echo $i > dir/sub/file$i.txt; done && git add -A && "
                   "git commit -qm v4 && git update-index --index-version 4 && echo two >> dir/sub/file2.txt && "
                   "echo n > dir/sub/file4.txt",
                   "clean"},
        StatusCase{"indexVersion4Staged",
                   "mkdir -p dir/sub && echo 1 > dir/sub/file1.txt && git add -A && git commit -qm v4 && "
                   "git update-index --index-version 4 && echo 2 > dir/sub/file2.txt && git add dir/sub/file2.txt",
                   "clean"},
        StatusCase{"sparseCheckout",
                   "mkdir -p keep skip && echo k > keep/k.txt && echo s > skip/s.txt && git add -A && git commit -qm two && "
                   "git sparse-checkout set keep && echo more >> keep/k.txt",
                   "clean"},
        // Repositories the command line made beside the project's own: a shallow clone, a linked
        // worktree, and the project with a repository of its own inside it.
        StatusCase{"shallowClone",
                   "echo b > b.txt && git add b.txt && git commit -qm b && git clone -q --depth 1 \"file://$PWD\" shallow && "
                   "cd shallow && echo two >> a.txt && echo n > n.txt",
                   "clean", false, "shallow"},
        StatusCase{"linkedWorktree",
                   "git worktree add -q -b other linked && cd linked && echo two >> a.txt && echo n > n.txt && "
                   "git add n.txt",
                   "clean", false, "linked"},
        // Paths `git add -N` meant to be added: files with content, empty and changed since, one
        // gone from the disk, one HEAD holds, and one beside a commit of another file.
        StatusCase{"intentToAdd",
                   "echo x > n.txt && : > e.txt && mkdir -p d && echo y > d/s.txt && git add -N n.txt e.txt d/s.txt && "
                   "echo more >> d/s.txt",
                   "clean"},
        StatusCase{"intentToAddGone", "echo z > gone.txt && git add -N gone.txt && rm gone.txt && echo two >> a.txt",
                   "clean"},
        StatusCase{"intentToAddOverHead", "git rm -q --cached a.txt && git add -N a.txt", "clean"},
        StatusCase{"intentToAddBesideACommit",
                   "echo x > n.txt && git add -N n.txt && echo k > k.txt && git add k.txt && git commit -qm k", "clean"},
        StatusCase{"nestedRepository",
                   "mkdir inner && cd inner && git init -q && echo i > i.txt && git add i.txt && "
                   "git -c user.name=i -c user.email=i@i commit -qm i && cd .. && echo two >> a.txt",
                   "clean"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineStatus, UnbornRepositoryHasItsBranchAndNoHistory) {
  Sandbox sandbox;
  const std::string repo = sandbox.path("fresh");
  sh(sandbox.root(), "git init -q fresh && echo x > fresh/x.txt");
  EngineProcess engine(sandbox.environment());
  const Json status = ok(engine.request("status", repo, kEveryFile));
  EXPECT_EQ(status["branch"], "main");
  EXPECT_EQ(engineRows(status), cliStatus(repo).rows);
  EXPECT_EQ(status["head"]["unborn"], true);
  EXPECT_TRUE(ok(engine.request("log", repo, {{"from", {"HEAD"}}, {"limit", 10}}))["commits"].empty());
}

TEST(EngineStatus, ConflictsNameEachSide) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo,
     "git checkout -qb side && git rm -q a.txt && git commit -qm gone && git checkout -q main && "
     "echo main > a.txt && git commit -qam main && (git merge side >/dev/null || true)");
  EngineProcess engine(sandbox.environment());
  const Json status = ok(engine.request("status", repo, kEveryFile));
  ASSERT_EQ(status["conflicts"].size(), 1u);
  const Json& conflict = status["conflicts"][0];
  EXPECT_EQ(conflict["path"], "a.txt");
  EXPECT_TRUE(conflict["ancestor"].is_string());
  EXPECT_TRUE(conflict["ours"].is_string());
  EXPECT_TRUE(conflict["theirs"].is_null());
}

TEST(EngineStatus, NotARepository) {
  Sandbox sandbox;
  EngineProcess engine(sandbox.environment());
  EXPECT_EQ(failure(engine.request("status", sandbox.root())), "not_a_repo");
  EXPECT_EQ(failure(engine.request("open", sandbox.path("missing"))), "not_a_repo");
}

// An index damaged on the disk fails the status with the library's word for it, also where only
// its checksum tells (a changed byte in an entry); the opening leaves it to the status, and the
// engine goes on.
TEST(EngineStatus, ADamagedIndexIsAnErrorAndTheEngineGoesOn) {
  Sandbox sandbox;
  const std::string healthy = sandbox.repoWithCommit("healthy");
  const std::vector<std::pair<std::string, std::string>> damages = {
      {"truncated", "head -c 60 .git/index > cut && mv cut .git/index"},
      {"garbage", "printf 'not an index at all, only text' > .git/index"},
      {"entryByte", "printf 'b' | dd of=.git/index bs=1 seek=70 conv=notrunc status=none"},
      {"checksumByte", "size=$(stat -c %s .git/index) && printf '\\001' | dd of=.git/index bs=1 "
                       "seek=$((size - 1)) conv=notrunc status=none"},
  };
  EngineProcess engine(sandbox.environment());
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    const std::string repo = sandbox.repoWithCommit(name);
    sh(repo, "echo more >> a.txt && git add a.txt && " + damage);
    ok(engine.request("open", repo));
    const Json status = engine.request("status", repo, kEveryFile);
    ASSERT_EQ(status["ok"], false);
    EXPECT_NE(status["error"]["message"].get<std::string>().find("index"), std::string::npos)
        << status.dump();
    EXPECT_EQ(engineRows(ok(engine.request("status", healthy))), cliStatus(healthy).rows);
  }
}

TEST(EngineHistory, LogFollowsMergesAsTheCommandLineDoes) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  // Distinct commit times keep the order free of ties.
  sh(repo,
     "export GIT_COMMITTER_DATE='2020-01-02T00:00:00Z' GIT_AUTHOR_DATE='2020-01-02T00:00:00Z'; "
     "git checkout -qb side && echo s > s.txt && git add s.txt && git commit -qm 'side work' && "
     "export GIT_COMMITTER_DATE='2020-01-03T00:00:00Z' GIT_AUTHOR_DATE='2020-01-03T00:00:00Z'; "
     "git checkout -q main && echo m > m.txt && git add m.txt && git commit -qm 'main work' -m 'the body' && "
     "export GIT_COMMITTER_DATE='2020-01-04T00:00:00Z' GIT_AUTHOR_DATE='2020-01-04T00:00:00Z'; "
     "git merge -q --no-ff side -m 'merge side' && git mv m.txt moved.txt && git commit -qm rename");
  EngineProcess engine(sandbox.environment());
  const Json log = ok(engine.request("log", repo, {{"from", {"HEAD"}}, {"limit", 200}, {"skip", 0}}));
  std::string engineLines;
  for (const Json& commit : log["commits"]) {
    std::string parents;
    for (const Json& parent : commit["parents"])
      parents += (parents.empty() ? "" : " ") + parent.get<std::string>();
    engineLines +=
        commit["oid"].get<std::string>() + " " + parents + " " + commit["summary"].get<std::string>() + "\n";
  }
  EXPECT_EQ(engineLines, sh(repo, "git log --date-order --format='%H %P %s'"));
  EXPECT_EQ(log["commits"][0]["refs"], Json::array({"main"}));
  EXPECT_EQ(log["hasMore"], false);
  const Json all = ok(engine.request("log", repo, {{"from", {"--all"}}, {"limit", 200}}));
  EXPECT_EQ(all["commits"].size(), 5u);
  const Json limited = ok(engine.request("log", repo, {{"from", {"HEAD"}}, {"limit", 2}}));
  EXPECT_EQ(limited["commits"].size(), 2u);
  EXPECT_EQ(limited["hasMore"], true);
  const Json renames = ok(engine.request("diff_name_status", repo, {{"from", "HEAD~1"}, {"to", "HEAD"}}));
  ASSERT_EQ(renames["entries"].size(), 1u);
  EXPECT_EQ(renames["entries"][0]["status"], "R");
  EXPECT_EQ(renames["entries"][0]["origPath"], "m.txt");
  for (const Json& commit : log["commits"]) {
    if (commit["summary"] == "main work") {
      EXPECT_EQ(commit["body"], "the body");
    }
  }
}

// A message's quotes, backslashes, control characters and bytes that are not UTF-8 reach the
// client as the text they stand for.
TEST(EngineHistory, LogRowsCarryAnyMessageText) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  std::ofstream(sandbox.path("message")) << "say \"hi\" to a\\b\tc\x01 \xFF caf\xC3\xA9\n\nline one\nline two\n";
  // Written as an object: the command line's commit would read the stray byte as Latin-1.
  sh(repo, R"sh(printf 'tree %s\nparent %s\nauthor A <a@a> 1 +0000\ncommitter A <a@a> 1 +0000\n\n' )sh"
           R"sh("$(git rev-parse 'HEAD^{tree}')" "$(git rev-parse HEAD)" | cat - ../message > ../object && )sh"
           R"sh(git update-ref refs/heads/main "$(git hash-object -t commit -w ../object)" && git tag 'v"1')sh");
  EngineProcess engine(sandbox.environment());
  const Json log = ok(engine.request("log", repo, {{"from", {"HEAD"}}, {"limit", 1}}));
  ASSERT_EQ(log["commits"].size(), 1u);
  const Json& commit = log["commits"][0];
  // A control character other than a tab is not answered.
  EXPECT_EQ(commit["summary"], "say \"hi\" to a\\b\tc \xEF\xBF\xBD caf\xC3\xA9");
  EXPECT_EQ(commit["body"], "line one\nline two");
  EXPECT_EQ(commit["refs"], Json::array({"main", "tag: v\"1"}));
  EXPECT_EQ(commit["tz"], 0);
  EXPECT_EQ(log["hasMore"], true);
}

// One engine keeps the repository open between requests: what the command line does to it in
// the meantime, and what the engine's own writes do, show in the next answers.
TEST(EngineHistory, AKeptRepositorySeesEveryChangeMadeSince) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  EngineProcess engine(sandbox.environment());
  const auto summaries = [&](const std::string& from) {
    std::vector<std::string> lines;
    const Json log = ok(engine.request("log", repo, {{"from", {from}}, {"limit", 200}}));
    for (const Json& commit : log["commits"]) lines.push_back(commit["summary"].get<std::string>());
    return lines;
  };
  EXPECT_EQ(engineRows(ok(engine.request("status", repo, kEveryFile))), (std::set<std::string>{}));
  const std::vector<std::string> before = summaries("--all");

  sh(repo, "echo changed > a.txt && echo new > b.txt && git add b.txt && git commit -qm 'by hand' && "
           "echo staged > c.txt && git add c.txt && git branch side && git tag v1");
  EXPECT_EQ(engineRows(ok(engine.request("status", repo, kEveryFile))), cliStatus(repo).rows);
  std::vector<std::string> after = before;
  after.insert(after.begin(), "by hand");
  EXPECT_EQ(summaries("--all"), after);
  std::set<std::string> branches;
  const Json listed = ok(engine.request("branches", repo));
  for (const Json& branch : listed["local"]) branches.insert(branch["name"]);
  EXPECT_EQ(branches, (std::set<std::string>{"main", "side"}));

  ok(engine.request("commit", repo, {{"message", "through the engine"}, {"paths", nullptr}}));
  after.insert(after.begin(), "through the engine");
  EXPECT_EQ(summaries("HEAD"), after);
  EXPECT_EQ(engineRows(ok(engine.request("status", repo, kEveryFile))), cliStatus(repo).rows);
  sh(repo, "git reset -q --hard HEAD~2");
  EXPECT_EQ(summaries("HEAD"), before);
}

// The history of a tip that descends from a tip already read, as the command line orders it:
// commits on top (older in time than the history below them, to catch an order by time alone),
// the engine's own commit, and a merge on top.
TEST(EngineHistory, LogOfANewTipAsTheCommandLineOrdersIt) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  const auto at = [](int day) {
    const std::string date = "2020-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T00:00:00Z";
    return "export GIT_COMMITTER_DATE='" + date + "' GIT_AUTHOR_DATE='" + date + "'; ";
  };
  sh(repo, at(2) + "git checkout -qb side && echo s > s.txt && git add s.txt && git commit -qm side && " + at(5) +
               "git checkout -q main && echo m > m.txt && git add m.txt && git commit -qm main && " + at(6) +
               "git merge -q --no-ff side -m merge");
  EngineProcess engine(sandbox.environment());
  const auto engineLines = [&] {
    const Json log = ok(engine.request("log", repo, {{"from", {"HEAD"}}, {"limit", 200}}));
    std::string lines;
    for (const Json& commit : log["commits"]) lines += commit["oid"].get<std::string>() + "\n";
    return lines;
  };
  const auto cliLines = [&] { return sh(repo, "git log --date-order --format=%H"); };
  EXPECT_EQ(engineLines(), cliLines());
  sh(repo, at(1) + "echo 1 > a.txt && git commit -qam one && " + at(3) + "echo 2 > a.txt && git commit -qam two");
  EXPECT_EQ(engineLines(), cliLines());
  sh(repo, "echo 3 > a.txt");
  ok(engine.request("commit", repo, {{"message", "through the engine"}, {"paths", nullptr}}));
  EXPECT_EQ(engineLines(), cliLines());
  sh(repo, at(4) + "git checkout -qb other HEAD~4 && echo o > o.txt && git add o.txt && git commit -qm other && " +
               at(7) + "git checkout -q main && git merge -q --no-ff other -m again");
  EXPECT_EQ(engineLines(), cliLines());
  sh(repo, "git reset -q --hard HEAD~1");
  EXPECT_EQ(engineLines(), cliLines());
}

// A page of 200 rows of a longer history after another program added commits on top of the
// tip the engine read: the command line's own first 200 rows, and more behind them.
TEST(EngineHistory, TwoHundredRowsAfterANewTipAsTheCommandLine) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  const std::string onTop =
      "git update-ref refs/heads/main \"$(git commit-tree 'HEAD^{tree}' -p HEAD -m \"top $i\")\"";
  sh(repo, "for i in $(seq 1 260); do export GIT_COMMITTER_DATE=\"$((1600000000 + i * 60)) +0000\"; " + onTop +
               "; done");
  EngineProcess engine(sandbox.environment());
  const auto engineLines = [&] {
    const Json log = ok(engine.request("log", repo, {{"from", {"HEAD"}}, {"limit", 200}}));
    EXPECT_EQ(log["hasMore"], true);
    std::string lines;
    for (const Json& commit : log["commits"]) lines += commit["oid"].get<std::string>() + "\n";
    return lines;
  };
  EXPECT_EQ(engineLines(), sh(repo, "git log -n 200 --format=%H"));
  for (int round = 0; round < 2; ++round) {
    sh(repo, "for i in 1 2 3; do " + onTop + "; done");
    EXPECT_EQ(engineLines(), sh(repo, "git log -n 200 --format=%H"));
    EXPECT_EQ(engineLines(), sh(repo, "git log --date-order -n 200 --format=%H"));
  }
}

TEST(EngineHistory, BlobsAndTreesAtARevision) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo,
     "mkdir -p tovik data other && echo screen > tovik/home.tovik && printf '\\000\\001' > data/bin && "
     "echo no > other/x.txt && git add . && git commit -qm files");
  EngineProcess engine(sandbox.environment());
  const Json blob = ok(engine.request("show_blob", repo, {{"rev", "HEAD"}, {"path", "tovik/home.tovik"}}));
  EXPECT_EQ(blob["content"], "screen\n");
  EXPECT_EQ(blob["binary"], false);
  const Json binary = ok(engine.request("show_blob", repo, {{"rev", "HEAD"}, {"path", "data/bin"}}));
  EXPECT_EQ(binary["encoding"], "base64");
  EXPECT_EQ(binary["content"], "AAE=");
  EXPECT_EQ(failure(engine.request("show_blob", repo, {{"rev", "HEAD"}, {"path", "nope"}})),
            "object_missing");
  const Json tree = ok(engine.request(
      "read_tree", repo,
      {{"rev", "HEAD"}, {"prefixes", {"tovik", "data"}}, {"maxBytes", 262144}, {"maxFiles", 400}}));
  ASSERT_EQ(tree["files"].size(), 2u);
  EXPECT_EQ(tree["files"][0]["path"], "data/bin");
  EXPECT_TRUE(tree["files"][0]["text"].is_null());
  EXPECT_EQ(tree["files"][1]["text"], "screen\n");
}

}  // namespace
}  // namespace tovik_git::testing
