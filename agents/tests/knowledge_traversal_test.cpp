/*
 * Plays scripted model replies into a KnowledgeTraversal over a one-document corpus and checks how
 * the search ends. A test fills replies, and ask() runs one question to its end on a fake clock.
 * The chat callback records the messages, tool names and reasoning flag it is given, then hands
 * back the next reply as a stream. The number of recorded requests picks that reply, so a test
 * that asks twice must clear requests in between to start from the first one.
 */
#include "agents/knowledge/knowledge_traversal.h"

#include <gtest/gtest.h>

#include <deque>

#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace knowledge_traversal_test {

using Reply = std::vector<DeepSeekStreamEvent>;

class ScriptedReply final : public DeepSeekEventStream {
 public:
  explicit ScriptedReply(Reply events) : events_(events.begin(), events.end()) {}
  base::Future<std::optional<DeepSeekStreamEvent>> next() override {
    // Stays empty once the script has run out, and an empty optional is how the stream says the
    // reply is over.
    std::optional<DeepSeekStreamEvent> event;
    if (!events_.empty()) {
      event = std::move(events_.front());
      events_.pop_front();
    }
    return base::makeReadyFuture(std::move(event));
  }

 private:
  std::deque<DeepSeekStreamEvent> events_;
};

// Arguments go in as raw text, not as parsed JSON, so a test can send text that is malformed or
// not an object. The index and id are fixed, which suits replies that hold at most one tool call.
DeepSeekStreamEvent call(const std::string& name, const std::string& arguments) {
  return ToolCallDelta{std::make_shared<const base::Json>(base::Json::array(
      {{{"index", 0}, {"id", "c"}, {"function", {{"name", name}, {"arguments", arguments}}}}}))};
}

// The section is given in lower case while the heading reads "Validation". The quote has to occur
// in the document: "checked before" and "Every field" are both parts of its one sentence. An empty
// inference leaves the key out altogether.
std::string answerArguments(const std::string& quote, const std::string& inference = "") {
  base::Json arguments = {
      {"claims", {{{"text", "t"}, {"document", "forms.md"}, {"section", "validation"}, {"quote", quote}}}}};
  if (!inference.empty()) arguments["inference"] = inference;
  return base::writeCompactJson(arguments);
}

// A model that plays its replies in order (the last one repeats) and records each request.
class KnowledgeTraversalTest : public ::testing::Test {
 protected:
  KnowledgeOutcome ask(KnowledgeMode mode = KnowledgeMode::search) {
    KnowledgeTraversal traversal([this](const base::Json& messages, const base::Json& tools, bool reasoning) {
      requests.push_back(messages);
      toolNames.clear();
      for (const base::Json& tool : tools) toolNames.push_back(tool["function"]["name"].get<std::string>());
      reasoningSeen = reasoningSeen || reasoning;
      // The request was pushed just above, so the first one gives index 0. With one reply and
      // twenty requests this is min(19, 0) = 0, the same reply again. Replies must not be empty,
      // or size() - 1 would wrap round.
      const std::size_t index = std::min(requests.size() - 1, replies.size() - 1);
      return std::make_unique<ScriptedReply>(replies[index]);
    });
    base::Future<KnowledgeOutcome> outcome =
        traversal.ask("How are fields checked?", std::make_shared<InMemoryDocCorpus>(documents), mode);
    loop.runUntilIdle();
    return outcome.get();
  }

  base::FakeClock clock;
  base::EventLoop loop{clock};
  std::map<std::string, std::string> documents = {
      {"forms.md", "# Forms\n## Validation\nEvery field is checked before it is sent.\n"}};
  std::vector<Reply> replies;
  std::vector<base::Json> requests;
  std::vector<std::string> toolNames;
  bool reasoningSeen = false;
};

TEST_F(KnowledgeTraversalTest, APlainTextReplyEndsInconclusiveWithTheWholeOutline) {
  replies = {{ContentDelta{"I think they are checked."}}};
  const KnowledgeOutcome outcome = ask();
  ASSERT_TRUE(outcome.notFound);
  EXPECT_TRUE(outcome.inconclusive);
  EXPECT_EQ(outcome.notFound->reason,
            "The search ended without an answer that could be checked against the documentation.");
  EXPECT_EQ(outcome.notFound->stopReason, StopReason::turnEnded);
  ASSERT_EQ(outcome.notFound->searched.size(), 1u);
  EXPECT_EQ(outcome.notFound->searched[0].sections.size(), 2u);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0][0],
            (base::Json{{"role", "system"}, {"content", knowledgeSystemPrompt(KnowledgeMode::search)}}));
  EXPECT_EQ(requests[0][1]["content"], "How are fields checked?");
  EXPECT_EQ(toolNames, (std::vector<std::string>{"answer", "grep", "not_found", "outline", "read"}));
  EXPECT_FALSE(reasoningSeen);
}

TEST_F(KnowledgeTraversalTest, ARefusedAnswerCanReadAndAnswerAgainAndTheAcceptedOneEndsTheQuestion) {
  // The same answer is given twice. At first nothing has been read, so it is refused; after the
  // read it passes, and the fourth reply is never asked for, which makes three requests.
  replies = {{call("answer", answerArguments("checked before"))},
             {call("read", R"({"paths":["forms.md#validation"]})")},
             {call("answer", answerArguments("checked before"))},
             {ContentDelta{"never asked"}}};
  const KnowledgeOutcome outcome = ask();
  ASSERT_TRUE(outcome.answer);
  EXPECT_FALSE(outcome.inconclusive);
  EXPECT_EQ(outcome.answer->claims[0].citation.section, "Validation");
  EXPECT_EQ(requests.size(), 3u);
  // The refusal went back to the model as the first tool result.
  EXPECT_TRUE(requests[1].back()["content"].get<std::string>().find("was not read in this session") !=
              std::string::npos);
  EXPECT_EQ(outcome.citedSources().size(), 1u);
  EXPECT_EQ(outcome.sources.size(), 1u);
}

TEST_F(KnowledgeTraversalTest, TheTokenBudgetStopsEvenAModelAboutToAnswer) {
  // The first reply's usage leaves room for another step, the second's does not. The answer in
  // third place is therefore never requested, and the count below stays at two.
  replies = {{call("outline", ""), UsageEvent{Usage{150000, 0, 0, 0, 0}}},
             {call("read", R"({"path":"forms.md"})"), UsageEvent{Usage{50000, 0, 0, 10000, 0}}},
             {call("answer", answerArguments("checked before"))}};
  const KnowledgeOutcome outcome = ask();
  ASSERT_TRUE(outcome.notFound);
  EXPECT_TRUE(outcome.inconclusive);
  EXPECT_EQ(outcome.notFound->reason, "The search ran out of its token budget before reaching an answer.");
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(KnowledgeTraversalTest, TwentyCompletionsWithoutAFinishRunOutOfSteps) {
  replies = {{call("grep", R"({"query":"field"})")}};
  const KnowledgeOutcome outcome = ask();
  EXPECT_EQ(requests.size(), 20u);
  EXPECT_EQ(outcome.notFound->reason, "The search ran out of steps before reaching an answer.");
  EXPECT_EQ(outcome.notFound->stopReason, StopReason::iterationCeiling);
  // Grep hits count as shown.
  EXPECT_EQ(outcome.sources.size(), 1u);
}

TEST_F(KnowledgeTraversalTest, ArgumentsThatAreNoObjectRunTheToolWithNone) {
  replies = {
      {call("outline", "[1,2]")}, {call("grep", "not json")}, {call("not_found", "{\"reason\":\"none\"}")}};
  const KnowledgeOutcome outcome = ask();
  // A follow-up request ends with the result of the call before it, so requests[1] shows what
  // outline gave and requests[2] what grep gave. Outline can run without arguments, while grep
  // misses its query.
  EXPECT_EQ(requests[1].back()["content"], "forms.md\n  # Forms\n  ## Validation");
  EXPECT_EQ(requests[2].back()["content"], "grep needs a \"query\".");
  ASSERT_TRUE(outcome.notFound);
  // The model chose not_found itself, so this is a settled result, unlike a search that was cut
  // off.
  EXPECT_FALSE(outcome.inconclusive);
  EXPECT_EQ(outcome.notFound->reason, "none");
}

TEST_F(KnowledgeTraversalTest, OnlySolveModeKeepsAnInference) {
  replies = {{call("read", R"({"path":"forms.md"})")},
             {call("answer", answerArguments("Every field", "so it is safe"))},
             {ContentDelta{"gave up"}}};
  EXPECT_FALSE(ask(KnowledgeMode::search).answer);
  // Sets the reply index back to 0. With three requests left in place, the next ask would start at
  // min(3, 2) = 2 and get only the closing text.
  requests.clear();
  const KnowledgeOutcome solved = ask(KnowledgeMode::solve);
  ASSERT_TRUE(solved.answer);
  EXPECT_EQ(solved.answer->inference, "so it is safe");
  EXPECT_EQ(requests[0][0]["content"], knowledgeSystemPrompt(KnowledgeMode::solve));
}

TEST_F(KnowledgeTraversalTest, ChatClientErrorsPassOn) {
  KnowledgeTraversal traversal(
      [](const base::Json&, const base::Json&, bool) -> std::unique_ptr<DeepSeekEventStream> {
        throw std::runtime_error("offline");
      });
  // The error is expected inside the future, to come out at get(), and not from ask() itself.
  base::Future<KnowledgeOutcome> outcome =
      traversal.ask("q", std::make_shared<InMemoryDocCorpus>(documents), KnowledgeMode::search);
  loop.runUntilIdle();
  EXPECT_THROW(outcome.get(), std::runtime_error);
}

}  // namespace knowledge_traversal_test
}  // namespace tovik::agents
