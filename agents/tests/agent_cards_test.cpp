#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/cards/ask_card_controller.h"
#include "agents/interface/agent_status_data.h"

namespace tovik::agents {
namespace {

class AskCardTest : public ::testing::Test {
 protected:
  std::vector<AgentChatMessagePtr> messages;
  int changes = 0;
  AskCardController cards{messages, [this] { ++changes; }};
  const std::vector<AskQuestion> two{{"Colour?", {"red", "blue"}, true}, {"Size?", {}, false}};

  const AgentChatMessage& card(std::size_t position = 0) const { return *messages.at(position); }
};

TEST_F(AskCardTest, ShowPlacesACardAndLocksTheOneBefore) {
  cards.show("c1", two);
  EXPECT_EQ(card().text, "");
  EXPECT_EQ(card().role, AgentMessageRole::agent);
  EXPECT_EQ(card().clarificationQuestions->size(), 2u);
  cards.show("c2", {{"Only?", {}, false}});
  EXPECT_EQ(card(0).clarificationAnswer, "—");
  EXPECT_EQ(card(1).text, "Only?");
  EXPECT_FALSE(card(1).clarificationAnswer);
  EXPECT_EQ(changes, 3);
  const std::optional<std::vector<AskQuestion>> closed = cards.close("");
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->front().question, "Only?");
  EXPECT_EQ(card(1).clarificationAnswer, "—");
  EXPECT_FALSE(cards.close("x"));
  cards.lock("missing", "x");
  EXPECT_EQ(changes, 4);
}

TEST_F(AskCardTest, StepsAreAnsweredInOrderAndTicksToggle) {
  cards.show("c1", two);
  EXPECT_FALSE(cards.recordStep(1, "M"));
  EXPECT_FALSE(card().clarificationAnswers);
  cards.toggleTick(0, "red");
  cards.toggleTick(0, "blue");
  cards.toggleTick(0, "red");
  cards.toggleTick(1, "ignored");
  EXPECT_EQ(*card().clarificationTicks, std::vector<std::string>{"blue"});
  cards.toggleTick(0, "blue");
  EXPECT_TRUE(card().clarificationTicks->empty());
  cards.toggleTick(0, "red");
  EXPECT_FALSE(cards.recordStep(0, "red"));
  EXPECT_TRUE(card().clarificationTicks->empty());
  EXPECT_FALSE(cards.recordStep(0, "again"));
  const std::optional<std::vector<std::string>> all = cards.recordStep(1, "M");
  EXPECT_EQ(all, (std::vector<std::string>{"red", "M"}));
  EXPECT_EQ(*card().clarificationAnswers, (std::vector<std::string>{"red", "M"}));
  // The card stays open after its last step until the back end closes it.
  EXPECT_TRUE(cards.close("red · M"));
  EXPECT_EQ(card().clarificationAnswer, "red · M");
}

TEST_F(AskCardTest, ComposeWritesOneLinePerQuestion) {
  EXPECT_EQ(AskCardController::compose(two, {"red"}),
            "Answer to \u201CColour?\u201D: red\nAnswer to \u201CSize?\u201D: —");
  EXPECT_EQ(AskCardController::compose({}, {"x"}), "");
}

TEST(AgentStatusLineTest, ParsesThinkingAndRetryLines) {
  struct Case {
    const char* line;
    AgentStatusData expected;
  };
  const std::vector<Case> cases = {
      {"✻ Retrying in 8s · attempt 2/10 ↑ 1.2k ↓ 300",
       {"Retrying", "8s", std::nullopt, std::nullopt, std::nullopt, true, "2/10"}},
      {"API error attempt 3/5",
       {"Retrying", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, "3/5"}},
      {"✻ Thinking… (12s · ↑ 1.2k · ↓ 340 tokens)",
       {"Thinking", "12s", "1.2k", "340", std::nullopt, false, {}}},
      {"Working 3s ↓ 2k 45.5 tok/s", {"Thinking", "3s", std::nullopt, "2k", "45.5", false, {}}},
      {"", {"Thinking", {}, {}, {}, {}, false, {}}},
  };
  for (const Case& each : cases) {
    const AgentStatusData data = parseAgentStatus(each.line);
    EXPECT_EQ(data, each.expected) << each.line;
    EXPECT_EQ(data.hash(), each.expected.hash()) << each.line;
  }
}

TEST(AgentStatusLineTest, FormatsTokensAndDurations) {
  const std::vector<std::pair<std::int64_t, std::string>> tokens = {
      {0, "0"}, {999, "999"}, {1000, "1k"}, {1234, "1.2k"}, {1250, "1.3k"}, {1950, "2k"}, {12345, "12.3k"}};
  for (const auto& [count, text] : tokens) EXPECT_EQ(formatTokens(count), text) << count;
  using std::chrono::seconds;
  const std::vector<std::pair<seconds, std::string>> durations = {
      {seconds(45), "45s"}, {seconds(61), "1m 1s"}, {seconds(3600), "1h 0m"}, {seconds(3725), "1h 2m"}};
  for (const auto& [duration, text] : durations) EXPECT_EQ(formatElapsed(duration), text);
}

}  // namespace
}  // namespace tovik::agents
