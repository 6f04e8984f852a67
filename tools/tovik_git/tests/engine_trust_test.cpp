#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

namespace fs = std::filesystem;

void trust(EngineProcess& engine, const std::string& folder) {
  ok(engine.requestWithoutRepo("configure", {{"ssh", nullptr}, {"identity", nullptr}, {"trusted", {folder}}}));
}

// A script that leaves a marker beside itself each time it runs, then passes its input on.
std::string markerScript(const Sandbox& sandbox) {
  sh(sandbox.root(), "printf '#!/bin/sh\\ntouch \"$(dirname \"$0\")/ran\"\\ncat\\n' > run.sh && chmod +x run.sh");
  return sandbox.path("run.sh");
}

struct PlantedCase {
  const char* name;
  // Run in the repository; $RUN is the marker script.
  const char* plant;
  // The setting the refusal names.
  const char* setting;
};

const PlantedCase kPlanted[] = {
    {"cleanFilter", "git config filter.x.clean \"$RUN\" && echo '*.txt filter=x' > .gitattributes", "filter.x.clean"},
    // Git hands the fsmonitor its own input: this one must not read it.
    {"fsmonitor", "git config core.fsmonitor \"$RUN </dev/null\" && git config status.showUntrackedFiles no",
     "core.fsmonitor"},
    {"hooksPath", "mkdir -p hooks && cp \"$RUN\" hooks/pre-commit && git config core.hooksPath hooks",
     "hook pre-commit"},
    {"ownHook", "cp \"$RUN\" .git/hooks/pre-commit", "hook pre-commit"},
    {"diffExternal", "git config diff.external \"$RUN\"", "diff.external"},
    {"includedFilter",
     "printf '[filter \"x\"]\\n\\tclean = %s\\n' \"$RUN\" > shared.gitconfig && git config include.path ../shared.gitconfig "
     "&& echo '*.txt filter=x' > .gitattributes",
     "filter.x.clean"},
};

bool namesSetting(const Json& list, const std::string& setting) {
  if (!list.is_array()) return false;
  for (const Json& item : list)
    if (item["setting"] == setting && (setting.starts_with("hook ") ||
                                       item["command"].get<std::string>().find("run.sh") != std::string::npos))
      return true;
  return false;
}

TEST(EngineTrust, ARepositoryNotTrustedRunsNoneOfItsCommandsAndNamesThem) {
  for (const PlantedCase& planted : kPlanted) {
    SCOPED_TRACE(planted.name);
    Sandbox sandbox;
    const std::string run = markerScript(sandbox);
    const std::string repo = sandbox.repoWithCommit("repo");
    sh(repo, "export RUN=" + run + " && " + planted.plant + " && echo changed >> a.txt && echo new > b.txt");
    const std::string head = sh(repo, "git --no-optional-locks rev-parse HEAD");
    EngineProcess engine(sandbox.environment());
    const Json status = ok(engine.request("status", repo));
    EXPECT_TRUE(namesSetting(status.value("untrusted", Json()), planted.setting)) << status.dump();
    const Json commit = engine.request("commit", repo, {{"message", "m"}, {"paths", nullptr}});
    if (commit.contains("error")) {
      const Json detail = commit["error"].value("detail", Json::object());
      EXPECT_EQ(detail.value("reason", ""), "untrusted") << commit.dump();
      EXPECT_TRUE(namesSetting(detail.value("commands", Json()), planted.setting));
    }
    engine.request("show_blob", repo, {{"rev", "HEAD"}, {"path", "a.txt"}});
    engine.request("diff_name_status", repo, {{"from", "HEAD"}});
    EXPECT_FALSE(fs::exists(sandbox.path("ran")));
    if (commit.contains("error")) {
      EXPECT_EQ(sh(repo, "git --no-optional-locks rev-parse HEAD"), head);
    }

    // Trusted, the same repository works as git itself does.
    sh(repo, "git reset -q --soft " + head.substr(0, head.size() - 1));
    trust(engine, sandbox.root());
    const Json trusted = ok(engine.request("status", repo));
    EXPECT_FALSE(trusted.contains("untrusted"));
    ok(engine.request("commit", repo, {{"message", "trusted"}, {"paths", nullptr}}));
    EXPECT_EQ(sh(repo, "git log -1 --format=%s"), "trusted\n");
  }
}

// The commands a hook leaves behind are ended with it; the answer does not wait for them.
TEST(EngineTrust, AHookThatLeavesAChildRunningAnswersAtOnceAndLeavesNoChild) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "printf '#!/bin/sh\\nsleep 6001 &\\nexit 0\\n' > .git/hooks/pre-commit && chmod +x .git/hooks/pre-commit && "
           "echo changed >> a.txt");
  EngineProcess engine(sandbox.environment());
  trust(engine, sandbox.root());
  const auto start = std::chrono::steady_clock::now();
  ok(engine.request("commit", repo, {{"message", "with hook"}, {"paths", nullptr}}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(sh(repo, "git log -1 --format=%s"), "with hook\n");
  EXPECT_EQ(sh(sandbox.root(), "pgrep -f 'sleep [6]001' || true"), "");
}

bool anyLeft(const Sandbox& sandbox, const std::string& pattern) {
  for (int tries = 0; tries < 100; ++tries) {
    if (sh(sandbox.root(), "pgrep -f '" + pattern + "' || true").empty()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

TEST(EngineTrust, AnEngineKilledDuringAHookLeavesNoGitBehindAndNoCommit) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "printf '#!/bin/sh\\ntouch ../hook-started\\nsleep 6002\\n' > .git/hooks/pre-commit && "
           "chmod +x .git/hooks/pre-commit && echo changed >> a.txt");
  const std::string head = sh(repo, "git rev-parse HEAD");
  {
    EngineProcess engine(sandbox.environment());
    trust(engine, sandbox.root());
    engine.send({{"id", 99}, {"op", "commit"}, {"repo", repo}, {"args", {{"message", "m"}, {"paths", nullptr}}}});
    for (int tries = 0; tries < 400 && !fs::exists(sandbox.path("hook-started")); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(sandbox.path("hook-started")));
    kill(engine.pid(), SIGKILL);
  }
  EXPECT_FALSE(anyLeft(sandbox, "sleep [6]002"));
  EXPECT_EQ(sh(sandbox.root(), "pgrep -f '[g]it -C " + repo + "' || true"), "");
  EXPECT_EQ(sh(repo, "git rev-parse HEAD"), head);
}

TEST(EngineTrust, WhatARefusingHookSaysReachesNoAnswerWithTheKeyItFound) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  const std::string key = "AKIAIOSFODNN7EXAMPLEKEY";
  sh(repo, "printf '#!/bin/sh\\necho \"secret found: aws_key=" + key +
               "\"\\nexit 1\\n' > .git/hooks/pre-commit && chmod +x .git/hooks/pre-commit && echo changed >> a.txt");
  EngineProcess engine(sandbox.environment());
  trust(engine, sandbox.root());
  const Json commit = engine.request("commit", repo, {{"message", "m"}, {"paths", nullptr}});
  ASSERT_TRUE(commit.contains("error"));
  EXPECT_EQ(commit.dump().find(key), std::string::npos) << commit.dump();
  EXPECT_NE(commit["error"]["detail"].value("said", "").find("secret found"), std::string::npos);
}

// Git's own rule: another account's repository is not worked in, nor created over.
TEST(EngineTrust, AnotherAccountsRepositoryIsRefusedWithItsOwnerAndNotCreatedOver) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  if (geteuid() == 0) {
    sh(repo, "chown -R nobody .");
  } else {
    GTEST_SKIP() << "needs a second account";
  }
  EngineProcess engine(sandbox.environment());
  const Json open = engine.request("open", repo);
  ASSERT_TRUE(open.contains("error")) << open.dump();
  const Json detail = open["error"].value("detail", Json::object());
  EXPECT_EQ(detail.value("reason", ""), "notOwned") << open.dump();
  EXPECT_EQ(detail.value("owner", ""), "nobody");
  EXPECT_NE(open["error"]["message"].get<std::string>().find("safe.directory"), std::string::npos);
  const Json init = engine.request("init", repo);
  ASSERT_TRUE(init.contains("error")) << init.dump();
  EXPECT_EQ(init["error"].value("detail", Json::object()).value("reason", ""), "notOwned") << init.dump();
  // Git itself refuses it too.
  EXPECT_NE(sh(repo, "git status 2>&1 || true").find("dubious ownership"), std::string::npos);
}

}  // namespace
}  // namespace tovik_git::testing
