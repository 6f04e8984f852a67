/*
 * Builds a JSON snapshot of the studio's agents without changing them. The entry point takes the
 * first registered agent and reports each back end behind it when it is a router, or the agent
 * itself otherwise. Each back end's report includes its tool calls, gathered from the blocks of
 * its messages. The texts mode is passed all the way down and decides whether contents appear
 * whole or as sizes.
 */
#include "editor/host/agent_state_report.h"

#include <memory>

#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/interface/agent_message_block.h"
#include "agents/interface/agent_tool_status_name.h"
#include "agents/interface/reply_text.h"
#include "agents/router/agent_backend_router.h"
#include "app/plugins/plugin_manager.h"
#include "base/json/json.h"

namespace tovik::editor {
namespace {

// Each tool call of the messages with its status and whether its result came back.
base::Json toolBlocksReport(const agents::AgentMessageList& messages, ChatStateTexts texts) {
  // Created as an array up front, so a missing message list yields [] rather than null.
  base::Json tools = base::Json::array();
  if (!messages) return tools;
  for (const agents::AgentChatMessagePtr& message : *messages) {
    if (!message->blocks) continue;
    for (const agents::AgentMessageBlockPtr& block : *message->blocks) {
      const auto tool = std::dynamic_pointer_cast<const agents::AgentToolUseBlock>(block);
      // The cast gives null for other kinds of block, which are skipped.
      if (!tool) continue;
      base::Json entry = base::Json::object();
      entry["name"] = tool->toolName;
      entry["status"] = agents::agentToolStatusName(tool->status);
      // Null means that no result has come back, which stays distinct from an empty result: that
      // one is "" in whole mode and 0 in the other.
      if (texts == ChatStateTexts::whole)
        entry["result"] = tool->result ? base::Json(tool->result->content) : base::Json(nullptr);
      else
        entry["resultSize"] = tool->result ? base::Json(tool->result->content.size()) : base::Json(nullptr);
      tools.push_back(std::move(entry));
    }
  }
  return tools;
}

base::Json backendReport(const agents::AgentInterface& backend, ChatStateTexts texts) {
  base::Json report = base::Json::object();
  report["id"] = backend.backendId();
  report["modelStatus"] = agents::modelStatusName(backend.modelStatus());
  const agents::AgentMessageList messages = backend.messages();
  report["messages"] = messages ? messages->size() : 0;
  base::Json ids = base::Json::array();
  if (messages) {
    for (const agents::AgentChatMessagePtr& message : *messages) ids.push_back(message->id);
  }
  report["messageIds"] = std::move(ids);
  // Follows the order of messageIds, so entry i in both arrays describes the same message. A text
  // of "abc" adds "abc" or 3, depending on the mode.
  base::Json said = base::Json::array();
  if (messages)
    for (const agents::AgentChatMessagePtr& message : *messages)
      said.push_back(texts == ChatStateTexts::whole ? base::Json(message->text) : base::Json(message->text.size()));
  report[texts == ChatStateTexts::whole ? "texts" : "sizes"] = std::move(said);
  // The emptiness test must precede back(), which is undefined on an empty list.
  if (texts == ChatStateTexts::sizes)
    report["lastTail"] = messages && !messages->empty() ? base::Json(agents::replyTextTail(messages->back()->text))
                                                        : base::Json(nullptr);
  report["toolBlocks"] = toolBlocksReport(messages, texts);
  const std::optional<std::string> session = backend.activeSessionId();
  report["sessionId"] = session ? base::Json(*session) : base::Json(nullptr);
  report["selectedModel"] = backend.selectedModel();
  // The coding agent's latest log lines ("Model: opus", ...), newest last.
  if (const auto* claude = dynamic_cast<const agents::ClaudeAgentPlugin*>(&backend)) {
    base::Json lines = base::Json::array();
    const auto& log = claude->log();
    // Keeps the last 40 entries: with 100 the loop runs from 60 to 99. Comparing before
    // subtracting matters because the sizes are unsigned, and 12 - 40 would wrap to a huge index.
    const std::size_t from = log.size() > 40 ? log.size() - 40 : 0;
    for (std::size_t i = from; i < log.size(); ++i)
      lines.push_back(log[i]->category + ": " + log[i]->message);
    report["log"] = std::move(lines);
  }
  return report;
}

}  // namespace

base::Json agentStateReport(const app::PluginManager& plugins, ChatStateTexts texts) {
  base::Json report = base::Json::object();
  base::Json ids = base::Json::array();
  base::Json backends = base::Json::array();
  const std::shared_ptr<agents::AgentInterface> first = plugins.getFirst<agents::AgentInterface>();
  // Casting a null pointer gives null again, so having no agent falls through to the last branch.
  const auto router = std::dynamic_pointer_cast<agents::AgentBackendRouter>(first);
  if (router) {
    for (const auto& [id, backend] : router->backends()) {
      ids.push_back(id);
      backends.push_back(backendReport(*backend, texts));
    }
    report["first"] = "router";
    report["active"] = router->activeBackendId();
  } else if (first) {
    // A lone agent is reported as a list of one, so readers find the same shape as with a router.
    ids.push_back(first->backendId());
    backends.push_back(backendReport(*first, texts));
    report["first"] = first->backendId();
    report["active"] = first->backendId();
  } else {
    // Both arrays stay empty here and are still written below, so the keys exist even without an
    // agent.
    report["first"] = nullptr;
    report["active"] = nullptr;
  }
  report["backendIds"] = std::move(ids);
  report["backends"] = std::move(backends);
  // Read from the plug-in manager, not the router, so it can differ from backendIds; with a router
  // installed, the router itself is listed here.
  base::Json registered = base::Json::array();
  for (const std::shared_ptr<agents::AgentInterface>& agent : plugins.getAllType<agents::AgentInterface>()) {
    registered.push_back(agent->toString());
  }
  report["registered"] = std::move(registered);
  return report;
}

}  // namespace tovik::editor
