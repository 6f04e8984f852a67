// One consent card at a time: what the agent is told at once, what it is told after the
// person's answer, and answers that come too late or for another card.

#include "editor/services/project_consent_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "agents/interface/agent_cards.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::editor {
namespace project_consent_gate_test {

class ConsentGateTest : public ::testing::Test {
 protected:
  // The hooks write into the fixture's lists and read chatAttached at the moment of the call. The
  // result of showCard tells the gate whether a chat took the card; the card is recorded here
  // either way.
  ProjectConsentGate gate() {
    ProjectConsentGate::Hooks hooks;
    hooks.deliverOutcome = [this](const std::string& text) { outcomes.push_back(text); };
    hooks.showCard = [this](const agents::AgentProjectConsent& card) {
      cards.push_back(card);
      return chatAttached;
    };
    hooks.lockCard = [this](const std::string& id, bool approved) {
      locks.push_back(id + (approved ? " +" : " -"));
    };
    return ProjectConsentGate(std::move(hooks));
  }

  base::EventLoop loop;
  bool chatAttached = true;
  std::vector<std::string> outcomes;
  std::vector<agents::AgentProjectConsent> cards;
  std::vector<std::string> locks;
};

TEST_F(ConsentGateTest, AnAskShowsOneCardAndTellsTheAgentNothingHappenedYet) {
  ProjectConsentGate consent = gate();
  int ran = 0;
  const base::Json asked = consent.ask(ProjectConsentAct::pull, "/p/site", [&ran] {
    ++ran;
    return base::makeReadyFuture();
  });
  EXPECT_EQ(asked["consent"], "pending");
  EXPECT_TRUE(asked["text"].get<std::string>().starts_with(
      "NOTHING HAS HAPPENED YET. On screen: a card asking the person to confirm pulling into `/p/site`. "));
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].act, "pull");
  EXPECT_TRUE(cards[0].id.starts_with("pc_"));
  // The search starts at index 3, past "pc_", so the rest of the id must be lowercase letters and
  // digits.
  EXPECT_EQ(cards[0].id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", 3), std::string::npos);
  EXPECT_EQ(consent.ask(ProjectConsentAct::push, "/p/site", nullptr).dump(),
            R"({"error":"A consent card is already on screen — the person has not answered it yet."})");

  // An answer for another id runs nothing and leaves the card pending, so the right id still works
  // next.
  base::waitFor(consent.decide("pc_other", true));
  EXPECT_EQ(ran, 0);
  base::waitFor(consent.decide(cards[0].id, true));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(locks, (std::vector<std::string>{cards[0].id + " +"}));
  // An approved act that succeeds sends nothing through deliverOutcome, unlike the refusal and the
  // failure in the next test.
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(consent.pendingId());
}

TEST_F(ConsentGateTest, RefusalsAndFailuresReachTheAgentInItsOwnWords) {
  ProjectConsentGate consent = gate();
  (void)consent.ask(ProjectConsentAct::push, "/p/site", nullptr);
  base::waitFor(consent.decide(cards.back().id, false));
  (void)consent.ask(ProjectConsentAct::clone, "/p/copy", []() -> base::Future<void> {
    // The co_return after the throw makes the lambda a coroutine, so the error travels in the
    // returned future instead of leaving the call itself.
    throw std::runtime_error("no network");
    co_return;
  });
  // Waiting on decide() does not throw although the act failed; the error becomes part of the text
  // given to the agent.
  base::waitFor(consent.decide(cards.back().id, true));
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{
                "Человек отказался отправлять изменения в репозиторий. Спроси, что делать вместо этого, и "
                "не вызывай tovik_git_push снова без его слов.",
                "Клонировать `/p/copy` не удалось: no network. Скажи это человеку одной строкой и предложи "
                "другой путь."}));
  EXPECT_FALSE(consent.pendingId());
}

TEST_F(ConsentGateTest, AnAbandonedCardCannotBeApprovedAndNoChatMeansNoCard) {
  ProjectConsentGate consent = gate();
  int ran = 0;
  (void)consent.ask(ProjectConsentAct::open, "/p/a", [&ran] {
    ++ran;
    return base::makeReadyFuture();
  });
  // Locks the card as refused without telling the agent, so the approval that follows finds
  // nothing to run and adds no second lock.
  consent.abandon();
  base::waitFor(consent.decide(cards.back().id, true));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(locks, (std::vector<std::string>{cards.back().id + " -"}));
  EXPECT_TRUE(outcomes.empty());

  // From here showCard reports that no chat took the card. Such a card must not stay pending, or a
  // later ask would be told that one is already on screen.
  chatAttached = false;
  EXPECT_EQ(consent.ask(ProjectConsentAct::create, "/p/b", nullptr).dump(),
            R"({"error":"No chat is attached, so there is nobody to ask. Say what you need instead."})");
  EXPECT_FALSE(consent.pendingId());
}

}  // namespace project_consent_gate_test
}  // namespace tovik::editor
