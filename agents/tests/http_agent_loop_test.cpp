/*
 * Runs DeepSeekAgentLoop entirely in memory: completions come from scripted event lists, tools
 * from a function, and time from a fake clock. A test fills the fixture's script, builds a loop
 * from its setup and runs one turn, then checks the events reported, the message lists sent and
 * the history left behind. The loop and the fixture hold the same history vector, so a second loop
 * in one test continues the first one's conversation. The last test needs no loop and checks how
 * tool definitions are reshaped and sorted before a request.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "agents/http/deep_seek_agent_loop.h"
#include "agents/http/tool_defs.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"

namespace tovik::agents {
namespace http_agent_loop_test {

using Events = std::vector<DeepSeekStreamEvent>;

// Plays its events in order through futures that are ready at once, then answers every further
// call with an empty optional, which is how the loop sees the end of a reply.
class ScriptedStream final : public DeepSeekEventStream {
 public:
  // Copies the events, so that one script entry can be played again when the last answer repeats.
  explicit ScriptedStream(Events events) : events_(events.begin(), events.end()) {}
  base::Future<std::optional<DeepSeekStreamEvent>> next() override {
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

DeepSeekStreamEvent callOf(const std::string& id, const std::string& name,
                           const std::string& arguments = "{}", int index = 0) {
  // A one-element array, the shape of a streamed tool_calls delta; two such events with different
  // indexes make two calls of one step.
  return ToolCallDelta{std::make_shared<const base::Json>(base::Json::array(
      {{{"index", index}, {"id", id}, {"function", {{"name", name}, {"arguments", arguments}}}}}))};
}

// A model that answers each completion from a script (the last answer repeats) and a tool set
// that answers from a function; both record what they were asked.
class AgentLoopTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture, and the history is shared rather than copied.
  DeepSeekAgentLoop::Setup setup(int ceiling = 50) {
    DeepSeekAgentLoop::Setup setup;
    setup.history = history;
    setup.stepCeiling = ceiling;
    setup.completions = [this](const base::Json& messages, const base::Json&, bool reasoning) {
      sent.push_back(messages);
      reasoningFlags.push_back(reasoning);
      // Counted after the push, so the first completion gets reply 0; with two replies the fourth
      // gets min(3, 1) = 1. An empty script would wrap size() - 1 and index out of range, so fill
      // replies before running.
      const std::size_t index = std::min(sent.size() - 1, replies.size() - 1);
      return std::make_unique<ScriptedStream>(replies[index]);
    };
    setup.executor = [this](const std::string& name, const std::string& arguments) {
      executed.push_back(name + " " + arguments);
      return tool(name);
    };
    return setup;
  }
  // Plays one whole turn and returns its events; get() rethrows a failure of the turn into the
  // test.
  std::vector<LoopEvent> run(DeepSeekAgentLoop& loop, const std::string& text = "do it") {
    std::vector<LoopEvent> events;
    base::Future<void> turn =
        loop.runTurn(text, [&events](const LoopEvent& event) { events.push_back(event); });
    eventLoop.runUntilIdle();
    // Only a turn still waiting once the loop is idle gets the jump of 60 s, enough for one tool
    // time-out; the others finish without the clock moving.
    if (!turn.isReady()) {
      clock.advance(std::chrono::seconds(60));
      eventLoop.runUntilIdle();
    }
    turn.get();
    return events;
  }

  // Declared before the event loop, which is constructed with it and must be destroyed first.
  base::FakeClock clock;
  base::EventLoop eventLoop{clock};
  std::shared_ptr<std::vector<ChatMessage>> history = std::make_shared<std::vector<ChatMessage>>();
  std::vector<Events> replies;
  std::vector<base::Json> sent;
  std::vector<bool> reasoningFlags;
  std::vector<std::string> executed;
  std::function<base::Future<ToolOutcome>(const std::string&)> tool = [](const std::string& name) {
    return base::makeReadyFuture(ToolOutcome{name + " ok", false});
  };
};

TEST_F(AgentLoopTest, ATextAnswerEndsTheTurnAfterOneCompletion) {
  // The usage comes after the finish event and must still be reported, so the stream is read past
  // the finish.
  replies = {{ReasoningDelta{"think"}, ContentDelta{"Hi"}, ContentDelta{" there"}, FinishEvent{"stop"},
              UsageEvent{Usage{5, 0, 0, 2, 0}}}};
  DeepSeekAgentLoop loop(setup());
  EXPECT_THAT(run(loop),
              ::testing::ElementsAre(LoopEvent(LoopThinkingDelta{"think"}), LoopEvent(LoopTextDelta{"Hi"}),
                                     LoopEvent(LoopTextDelta{" there"}),
                                     LoopEvent(LoopUsage{Usage{5, 0, 0, 2, 0}}), LoopEvent(LoopDone{false})));
  EXPECT_THAT(*history, ::testing::ElementsAre(ChatMessage(UserMessage{"do it"}),
                                               ChatMessage(AssistantMessage{"Hi there", "think", {}})));
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(AgentLoopTest, TheStepCeilingEndsAModelThatAlwaysCallsTools) {
  replies = {{callOf("c1", "read_file", "{\"path\":\"a\"}")}};
  DeepSeekAgentLoop loop(setup(2));
  const std::vector<LoopEvent> events = run(loop);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(executed, (std::vector<std::string>{"read_file {\"path\":\"a\"}", "read_file {\"path\":\"a\"}"}));
  EXPECT_EQ(events.back(), LoopEvent(LoopDone{true}));
  EXPECT_EQ(events[1], LoopEvent(LoopToolResult{"c1", "read_file", "read_file ok", false}));
  // One user message, then an assistant message and a tool result for each of two steps: 1 + 2 × 2
  // = 5.
  EXPECT_EQ(history->size(), 5u);
  EXPECT_EQ(sent[1].back(),
            base::Json::parse(R"({"role":"tool","tool_call_id":"c1","content":"read_file ok"})"));
}

TEST_F(AgentLoopTest, ReasoningEscalatesAfterTwoFailingToolStepsAndAQuietStepResetsIt) {
  replies = {{callOf("c", "edit_file")}};
  int failures = 3;
  // Steps one to three fail as the counter goes 3, 2, 1; from the fourth on it is no longer
  // positive and the tool succeeds.
  tool = [&failures](const std::string&) { return base::makeReadyFuture(ToolOutcome{"no", failures-- > 0}); };
  DeepSeekAgentLoop loop(setup(5));
  (void)run(loop);
  // The first completion reasons anyway. One failure gives false, two and three give true, and the
  // success of step four brings the fifth back to false.
  EXPECT_EQ(reasoningFlags, (std::vector<bool>{true, false, true, true, false}));
}

TEST_F(AgentLoopTest, AnEmptyReplyAfterToolResultsIsNudgedOnceAndOnlyThen) {
  // The blank text counts as empty and draws the nudge; the third reply is empty too, but ends the
  // turn without another.
  replies = {{callOf("c1", "list_directory")}, {ContentDelta{"  "}}, {}};
  DeepSeekAgentLoop loop(setup());
  EXPECT_EQ(run(loop).back(), LoopEvent(LoopDone{false}));
  EXPECT_EQ(sent.size(), 3u);
  int nudges = 0;
  for (const ChatMessage& message : *history) {
    if (const auto* user = std::get_if<UserMessage>(&message);
        user && user->content.rfind("You called tools", 0) == 0) {
      ++nudges;
    }
  }
  EXPECT_EQ(nudges, 1);

  // Also restarts the script at reply 0. The history still holds the earlier turn's tool results,
  // yet they earn this turn no nudge.
  sent.clear();
  replies = {{}};
  DeepSeekAgentLoop quiet(setup());
  EXPECT_EQ(run(quiet, "again").back(), LoopEvent(LoopDone{false}));
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(AgentLoopTest, AQuestionIsAnsweredThroughTheGateAndTheOtherCallsAreSkipped) {
  const std::string questions =
      R"({"questions":[{"question":"Which colour?","options":["red","blue"]},{"question":"Dark mode?"}]})";
  Events asking{callOf("q", "tovik_ask_user", questions, 1), callOf("a", "read_file", "{}", 0),
                callOf("b", "write_file", "{}", 2)};
  replies = {asking, {ContentDelta{"Done"}}};
  std::vector<std::string> asked;
  DeepSeekAgentLoop::Setup withGate = setup();
  withGate.autoEscalate = false;
  withGate.askUserGate = [&asked](const std::vector<AskQuestion>& list) {
    for (const AskQuestion& question : list) asked.push_back(question.question);
    // One answer for two questions: the second is shown with a dash.
    return base::makeReadyFuture(std::vector<std::string>{"blue"});
  };
  DeepSeekAgentLoop loop(std::move(withGate));
  const std::vector<LoopEvent> events = run(loop);
  EXPECT_THAT(asked, ::testing::ElementsAre("Which colour?", "Dark mode?"));
  EXPECT_TRUE(executed.empty());
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], LoopEvent(LoopToolUse{ToolCall{"q", "tovik_ask_user", questions}}));
  EXPECT_EQ(events[1],
            LoopEvent(LoopToolResult{"q", "tovik_ask_user", "Which colour? → blue\nDark mode? → —", false}));
  // Starts after the user and assistant messages. The skipped calls get results too, so no call id
  // stays unanswered.
  EXPECT_THAT(std::vector<ChatMessage>(history->begin() + 2, history->begin() + 5),
              ::testing::ElementsAre(
                  ChatMessage(ToolMessage{"q", "Which colour? → blue\nDark mode? → —"}),
                  ChatMessage(ToolMessage{"a", "Skipped — answer the user first, then call this again."}),
                  ChatMessage(ToolMessage{"b", "Skipped — answer the user first, then call this again."})));
}

TEST_F(AgentLoopTest, ASlowToolTimesOutAfterSixtySecondsAndLongResultsAreCut) {
  replies = {{callOf("s", "run_shell"), callOf("l", "read_file", "{}", 1)}, {ContentDelta{"ok"}}};
  base::Promise<ToolOutcome> never;
  // With the emoji this makes 24001 units. A cut at 24000 would split its surrogate pair, so the
  // whole character goes and 23999 remain.
  std::string longText(23999, 'x');
  longText += "😀";  // two UTF-16 units across the limit
  tool = [&never, &longText](const std::string& name) {
    return name == "run_shell" ? never.future() : base::makeReadyFuture(ToolOutcome{longText, false});
  };
  DeepSeekAgentLoop loop(setup());
  const std::vector<LoopEvent> events = run(loop);
  EXPECT_EQ(events[1], LoopEvent(LoopToolResult{"s", "run_shell",
                                                "Tool run_shell failed: Timed out after 60000 ms", true}));
  EXPECT_EQ(std::get<LoopToolResult>(events[3]).content,
            std::string(23999, 'x') + "\n\n[…truncated, 24001 chars total]");
  // Exactly at the limit nothing is cut.
  EXPECT_EQ(truncateToolResult(std::string(24000, 'y')), std::string(24000, 'y'));
}

TEST(ToolDefinitions, AreBroughtToFunctionFormAndSortedByName) {
  const base::Json function =
      base::Json::parse(R"({"type":"function","function":{"name":"b","parameters":{}}})");
  EXPECT_EQ(normalizeDeepSeekTool(function), function);
  EXPECT_EQ(
      normalizeDeepSeekTool(
          base::Json::parse(R"({"name":"a","description":"d","inputSchema":{"type":"object"}})")),
      base::Json::parse(
          R"({"type":"function","function":{"name":"a","description":"d","parameters":{"type":"object"}}})"));
  // A tool without a schema gets an empty object schema, whereas the empty parameters given above
  // stay as they are.
  EXPECT_EQ(
      normalizeDeepSeekTool(base::Json::parse(R"({"name":"c"})")),
      base::Json::parse(
          R"({"type":"function","function":{"name":"c","parameters":{"type":"object","properties":{}}}})"));
  base::Json list = base::Json::parse(R"([{"name":"b"},{"function":{"name":"B"}},{"x":1},{"name":"a"}])");
  sortToolDefinitions(list);
  // The name is read from either form. A nameless entry comes first, and capitals precede small
  // letters, so B stands before a.
  EXPECT_EQ(list, base::Json::parse(R"([{"x":1},{"function":{"name":"B"}},{"name":"a"},{"name":"b"}])"));
}

}  // namespace http_agent_loop_test
}  // namespace tovik::agents
