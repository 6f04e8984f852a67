#include "agent_chat/controllers/chat_panel_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_chat/tests/chat_test_backend.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agent_chat {
namespace {

using testing::ChatTestBackend;

class ChatPanelControllerTest : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::vector<std::string> journal;
  std::vector<std::string> calls;
  std::shared_ptr<ChatTestBackend> agent = [this] {
    auto backend = std::make_shared<ChatTestBackend>("deepseek", journal);
    backend->calls = &calls;
    return backend;
  }();
  std::optional<double> balance;
  bool signedIn = true;
  std::shared_ptr<ChatPanelController> chat = std::make_shared<ChatPanelController>(
      agent, [this] { return balance; }, [this] { return signedIn; });

  void phase(std::optional<std::string> text) {
    agent->setPhase(std::move(text));
    loop.runUntilIdle();
  }
  void send(const std::string& text) {
    chat->setDraft(text);
    (void)chat->send();
    loop.runUntilIdle();
  }
};

TEST_F(ChatPanelControllerTest, TheActionTableCallsTheAgentInItsOrder) {
  struct Case {
    std::string action;
    bool handled;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {"chat:cancel", true, {"cancel"}},
      {"chat:session:new", true, {"new session"}},
      {"chat:session:select:s2", true, {"switch s2"}},
      {"chat:session:select:", false, {}},
      {"chat:model:", false, {}},
      {"chat:clarify:select:Red", true, {"pick Red"}},
      {"chat:clarify:text:My own", true, {"text My own"}},
      {"chat:clarify:step:m1:1:Blue", true, {"step 1 Blue"}},
      {"chat:clarify:step:m1:x:Blue", true, {}},
      {"chat:clarify:step::1:Blue", true, {}},
      {"chat:clarify:toggleStep:m1:0:Home", true, {"tick 0 Home"}},
      {"chat:plan:approve", true, {"approve plan"}},
      {"chat:plan:refine:shorter", true, {"refine shorter"}},
      {"chat:plan:refine:", true, {"refine "}},
      {"chat:permission:plan", true, {"mode plan"}},
      {"chat:permission:r1:allow", true, {"permission r1 allow"}},
      {"chat:permission:r1:maybe", true, {}},
      {"chat:permission:a:b:c", true, {"mode a:b:c"}},
      {"chat:queued:remove:x", true, {}},
      {"chat:queued:remove:3", true, {}},
      {"chat:unknown", false, {}},
      {"git:open", false, {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(chat->handleAction(c.action), c.handled) << c.action;
    loop.runUntilIdle();
    EXPECT_EQ(calls, c.calls) << c.action;
  }
}

TEST_F(ChatPanelControllerTest, TogglesShareOneExpandedSetAndPicksKeepTheirOrder) {
  EXPECT_TRUE(chat->handleAction("chat:tools:b1"));
  EXPECT_EQ(chat->expandedBlocks(), ExpandedSet{"b1"});
  EXPECT_TRUE(chat->handleAction("chat:thinking:b1"));
  EXPECT_TRUE(chat->expandedBlocks().empty());
  EXPECT_TRUE(chat->handleAction("chat:sessions:toggle"));
  EXPECT_TRUE(chat->sessionsOpen());

  chat->handleAction("chat:clarify:toggle:m1:Blue");
  chat->handleAction("chat:clarify:toggle:m1:Red");
  chat->handleAction("chat:clarify:submit:m1");
  loop.runUntilIdle();
  EXPECT_EQ(calls, std::vector<std::string>{"multi Blue|Red"});
  calls.clear();
  chat->handleAction("chat:clarify:toggle:m2:Red");
  chat->handleAction("chat:clarify:toggle:m2:Red");
  chat->handleAction("chat:clarify:submit:m2");
  loop.runUntilIdle();
  EXPECT_TRUE(calls.empty()) << "an option toggled twice leaves nothing to send";

  std::vector<std::string> decided;
  chat->decideConsent = [&](const std::string& id, bool yes) {
    decided.push_back(id + (yes ? " yes" : " no"));
  };
  chat->handleAction("chat:consent:yes:");
  chat->handleAction("chat:consent:no:pc_1");
  EXPECT_EQ(decided, (std::vector<std::string>{" yes", "pc_1 no"}));
}

TEST_F(ChatPanelControllerTest, TwoSendsInOneTurnLeaveOnePerEndedTurn) {
  phase("Working…");
  send("first");
  send("second");
  EXPECT_EQ(chat->queued(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(chat->sendState(), "cancel");
  EXPECT_TRUE(journal.empty());
  phase("Running tovik_read_file…");
  EXPECT_TRUE(journal.empty()) << "one phase text to another is no end of a turn";
  phase(std::nullopt);
  EXPECT_EQ(journal, std::vector<std::string>{"deepseek: send first"});
  EXPECT_EQ(chat->queued(), std::vector<std::string>{"second"});
  phase("Working…");
  phase(std::nullopt);
  EXPECT_EQ(journal.back(), "deepseek: send second");
  EXPECT_TRUE(chat->queued().empty());

  phase("Working…");
  send("gone");
  EXPECT_TRUE(chat->handleAction("chat:queued:remove:0"));
  EXPECT_TRUE(chat->queued().empty());
}

TEST_F(ChatPanelControllerTest, AControllerMadeMidTurnWaitsForThePhaseStream) {
  agent->setPhase("Working…");
  auto late = std::make_shared<ChatPanelController>(agent, nullptr, nullptr);
  EXPECT_FALSE(late->phase());
  EXPECT_EQ(late->sendState(), "send");
}

TEST_F(ChatPanelControllerTest, TheBillingBlockFollowsSignInSnapshotAndBalance) {
  struct Case {
    const char* what;
    bool spends;
    bool signedIn;
    std::optional<agents::AgentBillingIssue> snapshot;
    std::optional<double> balance;
    std::optional<agents::AgentBillingIssue> issue;
  };
  using Issue = agents::AgentBillingIssue;
  const std::vector<Case> cases{
      {"no credits spent", false, false, Issue::outOfCredits, 0, std::nullopt},
      {"signed out", true, false, std::nullopt, 5, Issue::signedOut},
      {"fresh balance beats a stale report", true, true, Issue::outOfCredits, 5, std::nullopt},
      {"out of credits without a balance", true, true, Issue::outOfCredits, std::nullopt,
       Issue::outOfCredits},
      {"unavailable", true, true, Issue::unavailable, 5, Issue::unavailable},
      {"balance 0", true, true, std::nullopt, 0, Issue::outOfCredits},
      {"balance unknown", true, true, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    agent->spends = c.spends;
    signedIn = c.signedIn;
    balance = c.balance;
    agents::AgentBillingSnapshot snapshot;
    snapshot.issue = c.snapshot;
    agent->billing = std::make_shared<const agents::AgentBillingSnapshot>(snapshot);
    EXPECT_EQ(chat->billingIssue(), c.issue) << c.what;
    EXPECT_EQ(chat->sendState(), c.issue ? "blocked" : "send") << c.what;
  }
  signedIn = false;
  agent->spends = true;
  chat->setDraft("kept");
  (void)chat->send();
  EXPECT_EQ(chat->draft(), "kept");
  EXPECT_TRUE(journal.empty());
}

TEST_F(ChatPanelControllerTest, DisposeIsOnceAndStopsFollowing) {
  chat->dispose();
  chat->dispose();
  agent->setPhase("Working…");
  loop.runUntilIdle();
  EXPECT_FALSE(chat->phase());
}

}  // namespace
}  // namespace tovik::agent_chat
