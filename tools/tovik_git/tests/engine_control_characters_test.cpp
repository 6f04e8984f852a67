// Terminal controls a remote puts in what the engine answers (an ERR packet's text, a branch
// name, a commit message) never reach the studio; the text around them does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

// A title change, a screen clear and CSI as U+009B, then plain words.
constexpr const char* kHostile = "\x1b]0;owned\x07\x1b[2J\xc2\x9b" "31mlook here";

void expectNoControls(const std::string& answer) {
  for (const char* control : {"\x1b", "\x07", "\xc2\x9b", "\\u001b", "\\u0007", "\\u009b"})
    EXPECT_EQ(answer.find(control), std::string::npos) << answer;
}

TEST(EngineControlCharacters, AnErrPacketOfTheRemoteIsAnsweredWithoutControls) {
  Sandbox sandbox;
  const std::string payload = std::string("ERR ") + kHostile + "\n";
  char length[5];
  std::snprintf(length, sizeof length, "%04zx", payload.size() + 4);
  std::ofstream(sandbox.path("packet"), std::ios::binary) << length << payload;
  const std::string fake = sandbox.path("fake-ssh");
  std::ofstream(fake) << "#!/bin/sh\ncat " << sandbox.path("packet") << "\nsleep 1\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  EngineProcess engine(sandbox.environment());
  ok(engine.requestWithoutRepo(
      "configure", {{"ssh", {{"command", fake}, {"keyPath", nullptr}, {"knownHostsPath", nullptr}}},
                    {"identity", nullptr}}));
  const Json refused = engine.request("ls_remote", ".", {{"url", "ssh://git@example.invalid/r.git"}});
  ASSERT_FALSE(refused.value("ok", true)) << refused.dump();
  const std::string answer = refused.dump();
  EXPECT_NE(answer.find("look here"), std::string::npos) << answer;
  expectNoControls(answer);
}

TEST(EngineControlCharacters, BranchNamesAndMessagesAreAnsweredWithoutControls) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("repo");
  sh(repo, "git branch \"$(printf 'feat\\302\\233' )2J\" && git commit -q --allow-empty -m \"$(printf "
           "'\\033]0;owned\\007\\033[2Jlook here')\"");
  EngineProcess engine(sandbox.environment());
  const std::string branches = engine.request("branches", repo).dump();
  EXPECT_NE(branches.find("feat2J"), std::string::npos) << branches;
  expectNoControls(branches);
  const std::string log = engine.request("log", repo, {{"limit", 5}}).dump();
  EXPECT_NE(log.find("look here"), std::string::npos) << log;
  expectNoControls(log);
}

}  // namespace
}  // namespace tovik_git::testing
