#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/http/chat_message.h"
#include "agents/http/deep_seek_config.h"
#include "agents/http/wire_history.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace http_wire_history_test {

// A reply of about `size` bytes with what the writer escapes: quotes, backslashes, control bytes,
// line ends, non-ASCII text and a lone slash.
std::string longReply(std::size_t size) {
  const std::string piece = "Line \"quoted\" \\ back\tslash\r\n\x01\x1f ёлка 漢字 😀 </script> / ";
  std::string text;
  while (text.size() < size) text += piece;
  return text;
}

std::vector<ChatMessage> longHistory() {
  return {SystemMessage{"be brief"},
          UserMessage{"Write a long text"},
          AssistantMessage{longReply(std::size_t{1} << 20), std::nullopt, {}},
          UserMessage{"Read a file"},
          AssistantMessage{std::nullopt, "the file first",
                           {ToolCall{"c1", "read_file", R"({"path":"a \"b\".tovik"})"},
                            ToolCall{"c2", "list_files", "{}"}}},
          ToolMessage{"c1", longReply(300'000)},
          ToolMessage{"c2", ""},
          AssistantMessage{"", "", {}}};
}

// What the request wrote before its messages kept their text: the whole history to JSON.
std::string wholeBody(const DeepSeekConfig& config, const std::vector<ChatMessage>& history, bool reasoning,
                      const base::Json& tools) {
  return base::writeCompactJson(config.buildBody(toWire(history), reasoning, tools));
}

TEST(WireHistory, TheBodyIsTheOneTheWholeHistoryWritesAsTheHistoryGrowsChangesAndShrinks) {
  DeepSeekConfig withTemperature;
  withTemperature.temperature = 0.3;
  DeepSeekConfig byModel;
  byModel.reasoning_transport = ReasoningTransport::model;
  byModel.reasoner_model = "reasoner";
  const base::Json tools = base::Json::parse(R"([{"type":"function","function":{"name":"t","parameters":{}}}])");
  struct Case {
    const char* name;
    DeepSeekConfig config;
    bool reasoning;
    base::Json tools;
  };
  const std::vector<Case> cases{{"plain", DeepSeekConfig{}, false, base::Json::array()},
                                {"reasoning with tools", DeepSeekConfig{}, true, tools},
                                {"temperature", withTemperature, false, tools},
                                {"reasoner model", byModel, true, base::Json::array()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WireHistory wire;
    const base::Json head = c.config.buildBody(base::Json::array(), c.reasoning, c.tools);
    std::vector<ChatMessage> history;
    EXPECT_EQ(writeRequestBody(head, wire.texts(history)), wholeBody(c.config, history, c.reasoning, c.tools));
    history = longHistory();
    EXPECT_EQ(writeRequestBody(head, wire.texts(history)), wholeBody(c.config, history, c.reasoning, c.tools));
    history.push_back(UserMessage{"Short?"});
    history.push_back(AssistantMessage{"Short", std::nullopt, {}});
    EXPECT_EQ(writeRequestBody(head, wire.texts(history)), wholeBody(c.config, history, c.reasoning, c.tools));
    // A message changed in place, to the same length, in the middle of what was kept.
    std::get<AssistantMessage>(history[2]).content->back() = '!';
    EXPECT_EQ(writeRequestBody(head, wire.texts(history)), wholeBody(c.config, history, c.reasoning, c.tools));
    // A repaired history: shorter, with a message after the cut that was never there.
    history.resize(5);
    history.push_back(ToolMessage{"c1", "skipped"});
    EXPECT_EQ(writeRequestBody(head, wire.texts(history)), wholeBody(c.config, history, c.reasoning, c.tools));
  }
}

}  // namespace http_wire_history_test
}  // namespace tovik::agents
