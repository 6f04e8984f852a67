/*
 * Checks how the claude program is found, what it is asked about itself, and which arguments and
 * variables it is started with. The fixture tests start real child processes, either scripts
 * written to a temporary folder or the program named by FAKE_CODING_AGENT, and wait for the
 * resulting futures. The environment is passed in as a map, so each case states the variables it
 * depends on. The command-line tests start nothing and compare the built lists and maps.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "agents/coding_agent/claude_binary_resolver.h"
#include "agents/coding_agent/claude_capability_probe.h"
#include "agents/coding_agent/claude_pty_runner.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::agents {
namespace claude_executable_test {

class ClaudeExecutableTest : public ::testing::Test {
 protected:
  // A shell script at `name` that ends with `code` for --version.
  std::string script(const std::string& name, int code) {
    const std::string path = folder.path() + "/" + name;
    // The script ignores its arguments, so its exit code is all that a caller asking for the
    // version can judge by.
    base::writeFileAtomically(path, "#!/bin/sh\nexit " + std::to_string(code) + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  template <class T>
  T run(base::Future<T> future) {
    // Blocks until the future has its value, so an asynchronous call can stand inside an
    // expectation.
    return base::waitFor(future);
  }

  // Has no fake clock, as the tests wait for real processes, which take real time.
  base::EventLoop loop;
  base::TempDir folder{"tovik-claude-bin"};
};

TEST_F(ClaudeExecutableTest, TheRunnableRuleReadsExitCodesAndStartErrors) {
  // Exit code 1 still proves that the program started, so it counts as runnable. 127 does not,
  // being the code a shell gives when a command is not found.
  EXPECT_TRUE(run(isInvocable(script("ends-with-1", 1))));
  EXPECT_FALSE(run(isInvocable(script("ends-with-127", 127))));
  EXPECT_FALSE(run(isInvocable(folder.path() + "/missing")));
  const std::string plain = folder.path() + "/plain";
  base::writeFileAtomically(plain, "text");
  // The file exists but was not given the execute bit, so starting it fails; existing is not
  // enough.
  EXPECT_FALSE(run(isInvocable(plain)));
  // A path below a regular file cannot exist. This start error too must give false and not an
  // exception.
  EXPECT_FALSE(run(isInvocable(plain + "/below")));
}

TEST_F(ClaudeExecutableTest, ResolutionGoesFromTheSwitchToTheVariableThePathAndTheInstallPlaces) {
  const std::string working = script("claude-bin", 0);
  base::makeDirectories(folder.path() + "/bin");
  const std::string onPath = folder.path() + "/bin/claude";
  base::writeFileAtomically(onPath, "#!/bin/sh\nexit 0\n");
  ::chmod(onPath.c_str(), 0755);
  const std::string path = folder.path() + "/bin";
  // The switch wins over a working CLAUDE_BIN. Its value counts, not its presence: "1" turns the
  // search off and "true" in the next case does not.
  EXPECT_EQ(run(ClaudeBinaryResolver::search({{"TOVIK_FORCE_NO_AGENT", "1"}, {"CLAUDE_BIN", working}})), std::nullopt);
  EXPECT_EQ(run(ClaudeBinaryResolver::search({{"TOVIK_FORCE_NO_AGENT", "true"}, {"CLAUDE_BIN", working}})), working);
  // A CLAUDE_BIN that cannot be run does not end the search, which goes on to the PATH.
  EXPECT_EQ(run(ClaudeBinaryResolver::search({{"CLAUDE_BIN", folder.path() + "/missing"}, {"PATH", path}})), onPath);
  base::makeDirectories(folder.path() + "/home/.claude/local");
  const std::string installed = folder.path() + "/home/.claude/local/claude";
  base::writeFileAtomically(installed, "#!/bin/sh\nexit 0\n");
  ::chmod(installed.c_str(), 0755);
  // Nothing is found on the PATH, so the install places below HOME are tried last.
  EXPECT_EQ(run(ClaudeBinaryResolver::search({{"HOME", folder.path() + "/home"}, {"PATH", "/nowhere"}})), installed);
  EXPECT_EQ(run(ClaudeBinaryResolver::search({{"PATH", "/nowhere"}})), std::nullopt);
  EXPECT_EQ(fallbackBinaryPaths({{"APPDATA", "/data"}}), (std::vector<std::string>{"/data/npm/claude"}));
}

TEST_F(ClaudeExecutableTest, TheProbeReadsTheFlagsAndVersionOnceAndFallsBackWithoutHelp) {
  // The help text decides the flags, and the version is the first one in its output: 1.2.3, not
  // 4.5.6.
  const auto capabilities = ClaudeCapabilities::fromOutputs("--session-id --allowed-tools", "claude 1.2.3 (x) 4.5.6");
  EXPECT_EQ(capabilities.resumeFlag, "--session-id");
  EXPECT_TRUE(capabilities.supportsAllowedTools);
  EXPECT_FALSE(capabilities.supportsAddDir);
  EXPECT_EQ(capabilities.version, "1.2.3");
  // Without help the flags are unknown, so the whole fallback is used and even a readable version
  // is dropped.
  EXPECT_EQ(ClaudeCapabilities::fromOutputs(std::nullopt, "1.2.3"), ClaudeCapabilities::fallback());
  ClaudeCapabilityProbe probe;
  const ClaudeCapabilities first = run(probe.probe(FAKE_CODING_AGENT));
  EXPECT_TRUE(first.supportsAddDir && first.supportsSettingSources && first.supportsAllowedTools);
  EXPECT_EQ(first.version, "2.1.7");
  // The path is missing, yet the first answer comes back: a probe keeps its result and does not
  // look at the path again. The fresh probe below has no such result and falls back.
  EXPECT_EQ(run(probe.probe(folder.path() + "/missing")), first);
  ClaudeCapabilityProbe failing;
  EXPECT_EQ(run(failing.probe(folder.path() + "/missing")), ClaudeCapabilities::fallback());
}

// The probe is its plug-in's, which may go while the agent's program answers.
TEST_F(ClaudeExecutableTest, AProbeFreedWhileItsProgramAnswersStillGivesTheAnswerAndTouchesNothing) {
  auto probe = std::make_unique<ClaudeCapabilityProbe>();
  base::Future<ClaudeCapabilities> asked = probe->probe(FAKE_CODING_AGENT);
  // Frees the probe while its first question is still running. The pending work may not touch the
  // object afterwards, but must still complete the future.
  probe.reset();
  const ClaudeCapabilities read = run(asked);
  EXPECT_TRUE(read.supportsAddDir && read.supportsSettingSources && read.supportsAllowedTools);
  EXPECT_EQ(read.version, std::nullopt) << "the version is not asked once the probe went";
}

TEST(ClaudeCommandLineTest, ArgumentsComeInTheirOrderWithOnlyTheSupportedFlags) {
  ClaudeCapabilities all;
  all.supportsAddDir = all.supportsAllowedTools = all.supportsSettingSources = true;
  all.resumeFlag = "--session-id";
  ClaudeSpawnRequest request;
  request.sessionId = "s1";
  request.resume = true;
  request.model = "opus";
  request.extraDirectories = {"/a", "/b", "/c"};
  request.allowedTools = {"mcp__x__*"};
  // One --add-dir takes the three folders after it, and the session id follows whichever resume
  // flag was detected, here "--session-id".
  EXPECT_EQ(ClaudePtyRunner::buildArgs(all, request, "/tmp/debug"),
            (std::vector<std::string>{"--debug-file", "/tmp/debug", "--session-id", "s1", "--model", "opus",
                                      "--permission-mode", "auto", "--disallowedTools", "AskUserQuestion",
                                      "--setting-sources", "user,project,local", "--add-dir", "/a", "/b", "/c",
                                      "--allowedTools", "mcp__x__*"}));
  request.resume = false;
  // The name "default" stands for no choice, so no --model is passed. With the fallback
  // capabilities the optional flags disappear as well.
  request.model = "default";
  request.extraDirectories.clear();
  EXPECT_EQ(ClaudePtyRunner::buildArgs(ClaudeCapabilities::fallback(), request, std::nullopt),
            (std::vector<std::string>{"--session-id", "s1", "--permission-mode", "auto", "--disallowedTools",
                                      "AskUserQuestion"}));
  // Only an argument that needs it is quoted: the space and the double quote call for single
  // quotes, abc stays bare.
  EXPECT_EQ(ClaudePtyRunner::previewArgs({"a b", "abc", "say\"x"}), "'a b' abc 'say\"x'");
}

TEST(ClaudeCommandLineTest, TheChildKeepsTheConfigFolderButNoOtherClaudeVariableAndNoHttpSecret) {
  // Names are matched without regard to case, so the lower and mixed spellings are dropped like
  // CLAUDE_BIN. CLAUDE_CONFIG_DIR is the exception to the prefix rule, and the token is removed
  // although it does not have that prefix.
  const EnvironmentMap inherited = inheritableEnvironment({{"CLAUDE_BIN", "x"},
                                                           {"claude_lower", "x"},
                                                           {"ClAuDe_MiXeD", "x"},
                                                           {"CLAUDE_CONFIG_DIR", "/cfg"},
                                                           {"DEEPSEEK_APP_TOKEN", "secret"},
                                                           {"PATH", "/bin"}});
  EXPECT_EQ(inherited, (EnvironmentMap{{"CLAUDE_CONFIG_DIR", "/cfg"}, {"PATH", "/bin"}}));
}

}  // namespace claude_executable_test
}  // namespace tovik::agents
