#include "editor/services/generation_launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/tests/scripted_backend.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor/core/project/home_session_store.h"

namespace tovik::editor {
namespace generation_launcher_test {

// A back end that explores inline or not, as told, and answers the adoption of a folder.
class LaunchedAgent : public agents::testing::ScriptedBackend {
 public:
  LaunchedAgent(std::string id, std::vector<std::string>& journal)
      : ScriptedBackend(id, journal), id_(id), journal_(journal) {}
  bool inline_ = false;
  bool adopts = true;
  bool usesInlineDiscovery() const override { return inline_; }
  base::Future<bool> adoptWorkingDir(const std::string& folder) override {
    journal_.push_back(id_ + ": adopt " + folder);
    return base::makeReadyFuture(adopts);
  }

 private:
  std::string id_;
  std::vector<std::string>& journal_;
};

class GenerationLauncherTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  base::TempDir home{"launcher-home"};
  HomeSessionStore store{home.path()};
  std::vector<std::string> journal;
  std::vector<std::string> printed;
  std::vector<std::string> announced;
  std::optional<std::string> root = std::string("/p/current");
  std::shared_ptr<LaunchedAgent> agent = std::make_shared<LaunchedAgent>("claude", journal);

  GenerationLauncher launcher() {
    GenerationLauncher::Wiring wiring;
    wiring.store = &store;
    wiring.projectRoot = [this] { return root; };
    wiring.openScratch = [this](std::string folder) {
      journal.push_back("open " + folder);
      root = folder;
      return base::makeReadyFuture();
    };
    wiring.announceWorkspace = [this](std::string folder) {
      announced.push_back(folder);
      return base::makeReadyFuture();
    };
    wiring.bundledSkills = [] {
      return base::makeReadyFuture(
          std::vector<InstallableSkill>{{"tovik-basics", "bundled", {{"SKILL.md", "# Basics\n"}}}});
    };
    wiring.print = [this](const std::string& line) { printed.push_back(line); };
    return GenerationLauncher(std::move(wiring));
  }
};

TEST_F(GenerationLauncherTest, TheCodingAgentGetsThePromptOnlyAfterAdoptingTheScratchAndTheSettle) {
  GenerationLauncher launching = launcher();
  base::Future<std::string> launched = launching.launch("A notes app", agent);
  loop.runUntilIdle();
  ASSERT_EQ(store.entries().size(), 1u);
  const std::string id = store.entries()[0].id;
  const std::string scratch = store.dirOf(id);
  EXPECT_EQ(store.entries()[0].backendId, std::optional<std::string>("claude"));
  EXPECT_TRUE(base::isDirectory(scratch));
  EXPECT_EQ(announced, std::vector<std::string>{scratch});
  EXPECT_EQ(journal, (std::vector<std::string>{"open " + scratch, "claude: adopt " + scratch}));
  EXPECT_FALSE(launched.isReady()) << "the prompt waits for the settle delay";
  clock.advance(std::chrono::milliseconds(749));
  EXPECT_EQ(journal.size(), 2u);
  clock.advance(std::chrono::milliseconds(1));
  loop.runUntilIdle();
  ASSERT_TRUE(launched.isReady());
  EXPECT_EQ(launched.get(), id);
  EXPECT_EQ(journal.back(), "claude: send A notes app");
  EXPECT_TRUE(printed.back() == "[generation] launch: sendMessage returned");
}

TEST_F(GenerationLauncherTest, AReusedScratchAlreadyOpenIsNotWaitedForAndAnUnadoptedOneIsWarnedAbout) {
  const std::string id = store.create(std::string("claude"), "first");
  root = store.dirOf(id);
  GenerationLauncher launching = launcher();
  EXPECT_EQ(base::waitFor(launching.launch("again", agent, {}, id)), id);
  EXPECT_EQ(store.entries().size(), 1u) << "a given session is reused";
  EXPECT_EQ(journal, (std::vector<std::string>{"open " + *root, "claude: send again"}));

  journal.clear();
  root = "/p/elsewhere";
  agent->adopts = false;
  base::Future<std::string> launched = launching.launch("third", agent, {{"/tmp/a.png", "image/png"}}, id);
  loop.runUntilIdle();
  clock.advance(GenerationLauncher::kSettleDelay);
  loop.runUntilIdle();
  ASSERT_TRUE(launched.isReady());
  EXPECT_EQ(journal.back(), "claude: send third with context");
  EXPECT_NE(std::find(printed.begin(), printed.end(),
                      "[generation] launch: WARNING — agent did not adopt " + store.dirOf(id) +
                          " in time; sending anyway"),
            printed.end());
}

TEST_F(GenerationLauncherTest, AnInlineAgentExploresTheScratchWhileTheOpenProjectStays) {
  agent->inline_ = true;
  GenerationLauncher launching = launcher();
  const std::string id = base::waitFor(launching.launch("A shop", agent));
  const std::string scratch = store.dirOf(id);
  EXPECT_EQ(root, std::optional<std::string>("/p/current"));
  EXPECT_EQ(journal, (std::vector<std::string>{"claude: discovery " + scratch, "claude: send A shop"}));
  EXPECT_EQ(base::readFile(scratch + "/.claude/skills/tovik-basics/SKILL.md"), "# Basics\n")
      << "the built-in skills are seeded into the scratch";
}

TEST_F(GenerationLauncherTest, WithoutAnAgentTheScratchIsOpenedAndNothingIsSent) {
  GenerationLauncher launching = launcher();
  const std::string id = base::waitFor(launching.launch("A shop", nullptr));
  EXPECT_EQ(store.entries()[0].backendId, std::nullopt);
  EXPECT_EQ(root, std::optional<std::string>(store.dirOf(id)));
  EXPECT_EQ(printed.back(), "[generation] launch: no agent registered — scratch ready, nothing sent");
}

TEST(LaunchPromptExcerpt, LongPromptsAreCutAtEightyCharactersNotBytes) {
  EXPECT_EQ(launchPromptExcerpt(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(launchPromptExcerpt(std::string(100, 'a')), std::string(80, 'a') + "…");
  std::string cyrillic;
  for (int i = 0; i < 90; ++i) cyrillic += "ж";
  std::string cut;
  for (int i = 0; i < 80; ++i) cut += "ж";
  EXPECT_EQ(launchPromptExcerpt(cyrillic), cut + "…");
}

TEST_F(GenerationLauncherTest, AFailedSendIsPrintedAndPassedOn) {
  class FailingAgent : public LaunchedAgent {
   public:
    using LaunchedAgent::LaunchedAgent;
    base::Future<void> sendMessage(const std::string&,
                                   const std::optional<agents::AgentMessageContext>&) override {
      return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("the agent is gone")));
    }
  };
  auto failing = std::make_shared<FailingAgent>("deepseek", journal);
  failing->inline_ = true;
  GenerationLauncher launching = launcher();
  EXPECT_THROW(base::waitFor(launching.launch("x", failing)), std::runtime_error);
  EXPECT_EQ(printed.back(), "[generation] launch FAILED: the agent is gone");
}

}  // namespace generation_launcher_test
}  // namespace tovik::editor
