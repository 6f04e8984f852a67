#include "agent_tools/mcp/agent_tool_invoker.h"

#include "agent_tools/mcp/tool_set.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

base::Future<agents::AgentToolInvocationResult> invokeTool(std::weak_ptr<McpToolSet> weak, std::string name,
                                                           base::Json args) {
  std::optional<base::Json> result;
  if (std::shared_ptr<McpToolSet> tools = weak.lock()) result = co_await tools->call(name, args);
  if (!result) co_return agents::AgentToolInvocationResult{"Unknown tool: " + name, true};
  agents::AgentToolInvocationResult answer;
  if (result->contains("content") && (*result)["content"].is_array()) {
    for (const base::Json& item : (*result)["content"]) {
      if (!item.is_object()) continue;
      if (item.value("type", std::string()) == "image") {
        if (!answer.text.empty()) answer.text += "\n";
        answer.text += "[image " + item.value("mimeType", std::string("image/png")) + "]";
      } else if (item.contains("text") && item["text"].is_string()) {
        if (!answer.text.empty()) answer.text += "\n";
        answer.text += item["text"].get<std::string>();
      }
    }
  }
  answer.isError = result->contains("isError") && (*result)["isError"].is_boolean() && (*result)["isError"].get<bool>();
  co_return answer;
}

}  // namespace

agents::AgentToolInvoker makeAgentToolInvoker(std::weak_ptr<McpToolSet> tools) {
  return [tools](const std::string& name, const base::Json& args) {
    return invokeTool(tools, name, args.is_object() ? args : base::Json::object());
  };
}

agents::AgentToolDefinitionsProvider makeAgentToolDefinitions(std::weak_ptr<McpToolSet> tools) {
  return [tools] {
    std::shared_ptr<McpToolSet> set = tools.lock();
    return set ? set->definitions() : base::Json::array();
  };
}

}  // namespace tovik::agent_tools
