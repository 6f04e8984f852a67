/*
 * Pins the JSON sent to the model and the events and tool calls read back from it. Requests are
 * compared as whole strings, so the order of keys counts as much as their values. On the way back,
 * a payload is decoded into a list of events, and the tool call fragments among such deltas are
 * joined by index into complete calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agents/http/chat_message.h"
#include "agents/http/deep_seek_config.h"
#include "agents/http/deep_seek_payload_decoder.h"
#include "agents/http/tool_call_accumulator.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace http_wire_format_test {

using Events = std::vector<DeepSeekStreamEvent>;

TEST(ChatWireFormat, MessagesKeepTheirKeysAndAlwaysCarryReasoningContent) {
  // The third message has neither content nor reasoning: its content and tool_calls keys are left
  // out, but reasoning_content is still written, as an empty string.
  const std::vector<ChatMessage> messages{
      SystemMessage{"be brief"}, UserMessage{"hi"}, AssistantMessage{std::nullopt, std::nullopt, {}},
      AssistantMessage{"done", "because", {ToolCall{"c1", "read_file", "{\"path\":\"a\"}"}}},
      ToolMessage{"c1", "text"}};
  EXPECT_EQ(base::writeCompactJson(toWire(messages)),
            R"([{"role":"system","content":"be brief"},{"role":"user","content":"hi"},)"
            R"({"role":"assistant","reasoning_content":""},)"
            R"({"role":"assistant","content":"done","reasoning_content":"because","tool_calls":[{"id":"c1",)"
            R"("type":"function","function":{"name":"read_file","arguments":"{\"path\":\"a\"}"}}]},)"
            R"({"role":"tool","tool_call_id":"c1","content":"text"}])");
}

TEST(ChatWireFormat, TheBodyFollowsTheReasoningTransport) {
  DeepSeekConfig config;
  config.reasoner_model = "reasoner";
  config.temperature = 0.5;
  const base::Json tools = base::Json::parse(R"([{"type":"function","function":{"name":"t"}}])");
  // With the default transport, reasoning keeps the chat model and is asked for by the two keys at
  // the end of the body.
  EXPECT_EQ(base::writeCompactJson(config.buildBody(base::Json::array(), true, tools)),
            R"({"model":"deepseek-v4-flash","messages":[],"max_tokens":8192,"stream":true,)"
            R"("stream_options":{"include_usage":true},"temperature":0.5,"tools":[{"type":"function",)"
            R"("function":{"name":"t"}}],"thinking":{"type":"enabled"},"reasoning_effort":"high"})");
  // Here reasoning is chosen by model name instead, so the thinking keys disappear. The unset
  // temperature and the empty tool list leave no keys behind either.
  config.reasoning_transport = ReasoningTransport::model;
  config.temperature.reset();
  EXPECT_EQ(base::writeCompactJson(config.buildBody(base::Json::array(), true, base::Json::array())),
            R"({"model":"reasoner","messages":[],"max_tokens":8192,"stream":true,)"
            R"("stream_options":{"include_usage":true}})");
  // Without reasoning the chat model is used even under this transport.
  EXPECT_EQ(config.buildBody(base::Json::array(), false, base::Json::array())["model"], "deepseek-v4-flash");
  EXPECT_EQ(config.copyWith("m", 0.1).chat_model, "m");
  EXPECT_EQ(config.copyWith("m").temperature, std::nullopt);
}

TEST(ChatWireFormat, PayloadsDecodeInTheirOrderOfPrecedence) {
  // The decoder builds its own JSON object, so the ToolCallDelta case below matches only because
  // equality compares the contents and not the pointers.
  const auto calls = std::make_shared<const base::Json>(base::Json::parse(R"([{"index":0}])"));
  struct Case {
    const char* payload;
    Events events;
  };
  // Unreadable or non-object payloads give no events instead of throwing. Usage hides the choices
  // beside it, cuts 7.9 down to 7 and counts missing fields as 0; a null usage lets the credits
  // through. Empty reasoning still makes an event while empty content does not. Reasoning comes
  // before content whatever the key order, and only the first choice is read.
  const std::vector<Case> cases{
      {"not json", {}},
      {"[1]", {}},
      {R"({"usage":{"prompt_tokens":7.9,"prompt_cache_hit_tokens":3,"completion_tokens_details":{"reasoning_tokens":2}},
          "choices":[{"delta":{"content":"x"}}]})",
       {UsageEvent{Usage{7, 3, 0, 0, 2}}}},
      {R"({"usage":null,"tovik":{"creditsSpent":2}})", {CreditsEvent{2, 0}}},
      {R"({"choices":[]})", {}},
      {R"({"choices":[{"delta":{"reasoning_content":"","content":""}}]})", {ReasoningDelta{""}}},
      {R"({"choices":[{"delta":{"content":"a","reasoning_content":"r","tool_calls":[{"index":0}]},"finish_reason":"stop"},
          {"delta":{"content":"second choice"}}]})",
       {ReasoningDelta{"r"}, ContentDelta{"a"}, ToolCallDelta{calls}, FinishEvent{"stop"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeDeepSeekPayload(c.payload), c.events) << c.payload;
  EXPECT_DOUBLE_EQ((Usage{4, 1, 3, 0, 0}).cacheHitRate(), 0.25);
  // No prompt tokens gives a rate of zero instead of a division by zero.
  EXPECT_DOUBLE_EQ(Usage{}.cacheHitRate(), 0.0);
}

TEST(ToolCallAccumulator, JoinsFragmentsByIndexInAscendingOrder) {
  ToolCallAccumulator accumulator;
  accumulator.add(
      base::Json::parse(R"([{"index":1,"id":"b","function":{"name":"wri","arguments":"{\"a\""}}])"));
  // Index 1 began first, yet index 0 comes first in the result. Names are joined like arguments
  // ("wri" + "te"), and the entry without an index is dropped.
  accumulator.add(base::Json::parse(R"([{"index":0,"function":{"name":"read","arguments":""}},
    {"index":1,"function":{"name":"te","arguments":":1"}}, {"id":"no index"}])"));
  accumulator.add(base::Json::parse(R"([{"index":1,"function":{"arguments":"}"}}])"));
  // Index 0 never received an id, so the accumulator gives it "call_0".
  EXPECT_THAT(accumulator.build(),
              ::testing::ElementsAre(ToolCall{"call_0", "read", ""}, ToolCall{"b", "write", "{\"a\":1}"}));
}

}  // namespace http_wire_format_test
}  // namespace tovik::agents
