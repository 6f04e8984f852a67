// Repositories whose status or commit the engine leaves to the git command: without one on the
// PATH they are refused in plain words and nothing is recorded, while a plain repository needs
// none.
#include <gtest/gtest.h>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

// One repository setup and the answer expected when the engine has no git. `reason` is compared
// with the `needs` field of the error detail; the detail's own `reason` field is needsGit for all
// the rows. `statusNeedsGit` parts setups that stop just the commit (hooks, signing) from those
// that stop the status as well.
struct NeedCase {
  const char* name;
  const char* reason;
  // Shell text run inside the repository and joined to a further command with &&, so it must end
  // in success or a.txt is never changed and the test fails.
  const char* fixture;
  bool statusNeedsGit;
};

const NeedCase kNeeds[] = {
    {"hook", "hooks", "printf '#!/bin/sh\\nexit 1\\n' > .git/hooks/pre-commit && chmod +x .git/hooks/pre-commit", false},
    {"hooksPath", "hooks",
     "mkdir .git/h && printf '#!/bin/sh\\nexit 1\\n' > .git/h/commit-msg && chmod +x .git/h/commit-msg && "
     "git config core.hooksPath .git/h",
     false},
    {"signing", "signing", "git config commit.gpgsign true", false},
    {"cleanFilter", "cleanFilter", "git config filter.rot.clean 'tr a-z n-za-m' && echo 'a.txt filter=rot' > .gitattributes", true},
    {"untrackedHidden", "untrackedHidden", "git config status.showUntrackedFiles no", true},
    {"ignoreCase", "ignoreCase", "git config core.ignorecase true", true},
    {"indexFormat", "indexFormat", "git update-index --split-index", true},
};

// Callers pass the sandbox root although the repositories lie one folder below it, and do so
// before the first request that names a repository.
void trust(EngineProcess& engine, const std::string& folder) {
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {folder}}}));
}

TEST(EngineGitCommand, WithoutGitARepositoryThatNeedsItIsRefusedAndNothingIsRecorded) {
  for (const NeedCase& need : kNeeds) {
    SCOPED_TRACE(need.name);
    Sandbox sandbox;
    const std::string repo = sandbox.repoWithCommit("repo");
    // The appended line gives the commit something to record. In the hook and signing rows the
    // fixture writes only below .git, so a.txt is the single status entry expected later.
    sh(repo, std::string(need.fixture) + " && echo changed >> a.txt");
    const std::string head = sh(repo, "git rev-parse HEAD");
    std::map<std::string, std::string> environment = sandbox.environment();
    sh(sandbox.root(), "mkdir -p no-git");
    // Only the engine gets the empty folder as its PATH. The sh() calls keep the test's own PATH,
    // so git can still check the repository afterwards.
    environment["PATH"] = sandbox.path("no-git");
    EngineProcess engine(environment);
    trust(engine, sandbox.root());
    const Json commit = engine.request("commit", repo, {{"message", "m"}, {"paths", nullptr}});
    // ASSERT rather than EXPECT, because the next lines index into the error of a const Json,
    // where a missing key is undefined behaviour. A failure here leaves the whole test, so later
    // rows do not run.
    ASSERT_EQ(failure(commit), "unsupported_op");
    EXPECT_EQ(commit["error"]["detail"]["reason"], "needsGit");
    EXPECT_EQ(commit["error"]["detail"]["needs"], need.reason);
    EXPECT_NE(commit["error"]["message"].get<std::string>().find("git is not installed"), std::string::npos);
    EXPECT_EQ(sh(repo, "git rev-parse HEAD"), head);
    const Json status = engine.request("status", repo);
    if (need.statusNeedsGit) {
      EXPECT_EQ(failure(status), "unsupported_op");
    } else {
      EXPECT_EQ(ok(status)["entries"].size(), 1u);
    }
  }
}

// Every side of a filter driver that writes a file out makes a checkout git's: a smudge alone, a
// long-running process (git-lfs's own), a driver only required. Only those that read a file in
// also take the status.
TEST(EngineGitCommand, WithoutGitAFilterThatWritesFilesRefusesTheSwitch) {
  // A null `checkoutNeeds` means the engine must make the switch itself, without git.
  const struct {
    const char* name;
    const char* config;
    const char* checkoutNeeds;
    bool statusNeedsGit;
  } kFilters[] = {
      {"smudge only", "git config filter.x.smudge 'tr a-z A-Z'", "smudgeFilter", false},
      {"process only", "git config filter.x.process 'x-filter-process'", "cleanFilter", true},
      {"required only", "git config filter.x.required true", "cleanFilter", true},
      {"lfs by its process", "git config filter.x.process 'git-lfs filter-process' && git config filter.x.required true",
       "cleanFilter", true},
      {"a driver no attribute names", "git config filter.y.smudge 'tr a-z A-Z'", nullptr, false},
  };
  for (const auto& filter : kFilters) {
    SCOPED_TRACE(filter.name);
    Sandbox sandbox;
    const std::string repo = sandbox.repoWithCommit("repo");
    // The attribute line is committed before side branches off, so both branches carry it. The
    // driver is configured last: set earlier, it would take part in the fixture's own git
    // commands, and a required driver without a clean command would make git refuse to add a.txt.
    // The last row configures y while the attribute names x, so its driver applies to no file.
    sh(repo, "echo 'a.txt filter=x' > .gitattributes && git add .gitattributes && git commit -qm attributes && "
             "git checkout -qb side && echo side >> a.txt && git commit -qam side && git checkout -q main && " +
                 std::string(filter.config));
    std::map<std::string, std::string> environment = sandbox.environment();
    sh(sandbox.root(), "mkdir -p no-git");
    environment["PATH"] = sandbox.path("no-git");
    EngineProcess engine(environment);
    trust(engine, sandbox.root());
    const Json status = engine.request("status", repo);
    EXPECT_EQ(status["ok"], !filter.statusNeedsGit);
    // a.txt has one more line on side than on main, so the switch has to write a file that carries
    // the filter attribute.
    const Json switched = engine.request("checkout", repo, {{"branch", "side"}, {"dirty", "carry"}});
    if (filter.checkoutNeeds == nullptr) {
      EXPECT_EQ(ok(switched)["head"]["branch"], "side");
      continue;
    }
    ASSERT_EQ(failure(switched), "unsupported_op");
    EXPECT_EQ(switched["error"]["detail"]["needs"], filter.checkoutNeeds);
    EXPECT_EQ(sh(repo, "git rev-parse --abbrev-ref HEAD"), "main\n");
  }
}

// The engine keeps what a repository needs between requests: each change of what that reading
// looked at (a hook's mode, the repository's, an included or the user's settings, the attribute
// files, the index's format, the hooks folder) is seen by the very next request.
TEST(EngineGitCommand, TheNeedFollowsEachChangeOfWhatItReads) {
  // The steps build on each other in one repository, so their order matters. For example,
  // filter.x.clean is set first and needs nothing; adding .gitattributes then brings the need, and
  // removing that file ends it while the setting stays.
  const struct {
    const char* change;
    const char* needs;  // none: the library commits
  } kSteps[] = {
      {"true", nullptr},
      {"printf '#!/bin/sh\\nexit 0\\n' > .git/hooks/pre-commit", nullptr},
      {"chmod +x .git/hooks/pre-commit", "hooks"},
      {"chmod -x .git/hooks/pre-commit", nullptr},
      {"git config commit.gpgsign true", "signing"},
      {"git config --unset commit.gpgsign", nullptr},
      {"git config --global status.showUntrackedFiles no", "untrackedHidden"},
      {"git config --global --unset status.showUntrackedFiles", nullptr},
      {"git config include.path extra.config && touch .git/extra.config", nullptr},
      {"git config -f .git/extra.config commit.gpgsign true", "signing"},
      {"git config -f .git/extra.config --unset commit.gpgsign", nullptr},
      {"git config filter.x.clean cat", nullptr},
      {"echo 'a.txt filter=x' > .gitattributes", "cleanFilter"},
      {"rm .gitattributes", nullptr},
      {"git update-index --split-index", "indexFormat"},
      {"git update-index --no-split-index", nullptr},
      {"mkdir hooks && git config core.hooksPath hooks", nullptr},
      {"printf '#!/bin/sh\\nexit 0\\n' > hooks/commit-msg && chmod +x hooks/commit-msg", "hooks"},
  };
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  std::map<std::string, std::string> environment = sandbox.environment();
  sh(sandbox.root(), "mkdir -p no-git");
  environment["PATH"] = sandbox.path("no-git");
  // One engine serves all the steps. Starting a new one for each step would hide a stale answer,
  // since nothing would be kept from the step before.
  EngineProcess engine(environment);
  trust(engine, sandbox.root());
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.change);
    // Each step adds a line to a.txt so that there is a change to commit. After a refusal the line
    // stays in the working tree and goes in with the next commit that succeeds.
    sh(repo, std::string(step.change) + " && echo more >> a.txt");
    // Naming a.txt keeps the step's own files, such as .gitattributes or the hooks folder, out of
    // the request.
    const Json commit = engine.request("commit", repo, {{"message", "m"}, {"paths", {"a.txt"}}});
    if (step.needs == nullptr) {
      ok(commit);
      continue;
    }
    ASSERT_EQ(failure(commit), "unsupported_op");
    EXPECT_EQ(commit["error"]["detail"]["needs"], step.needs);
  }
}

// No trust() call here: status and commit must work in a plain repository with neither git on the
// PATH nor a configure request.
TEST(EngineGitCommand, APlainRepositoryNeedsNoGitCommand) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "echo changed >> a.txt");
  std::map<std::string, std::string> environment = sandbox.environment();
  sh(sandbox.root(), "mkdir -p no-git");
  environment["PATH"] = sandbox.path("no-git");
  EngineProcess engine(environment);
  EXPECT_EQ(ok(engine.request("status", repo))["entries"].size(), 1u);
  ok(engine.request("commit", repo, {{"message", "m"}, {"paths", nullptr}}));
  // Git itself reads the result: empty output means that HEAD, the index and the working tree
  // agree after the engine's commit.
  EXPECT_EQ(sh(repo, "git status --porcelain"), "");
}

}  // namespace
}  // namespace tovik_git::testing
