// Transcript events of the running turn into the blocks of the agent's reply.
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_subagent_watcher.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

std::vector<AgentMessageBlockPtr> blocksOf(const AgentChatMessage& message) {
  return message.blocks ? *message.blocks : std::vector<AgentMessageBlockPtr>{};
}

AgentMessageBlockPtr closed(const AgentMessageBlockPtr& block) {
  if (auto text = std::dynamic_pointer_cast<const AgentTextBlock>(block); text && text->streaming) {
    return text->copyWith(false);
  }
  if (auto thinking = std::dynamic_pointer_cast<const AgentThinkingBlock>(block); thinking && thinking->streaming) {
    return thinking->copyWith(false);
  }
  return block;
}

}  // namespace

int ClaudeAgentPlugin::ensureReply_() {
  if (currentReplyIndex_ < 0 || currentReplyIndex_ >= static_cast<int>(state_.messages.size()) ||
      state_.messages[static_cast<std::size_t>(currentReplyIndex_)]->role != AgentMessageRole::agent) {
    state_.messages.push_back(std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, ""));
    currentReplyIndex_ = static_cast<int>(state_.messages.size()) - 1;
  }
  return currentReplyIndex_;
}

void ClaudeAgentPlugin::replaceReply_(int index, std::vector<AgentMessageBlockPtr> blocks,
                                      AgentChatMessageChanges changes) {
  AgentChatMessagePtr& message = state_.messages[static_cast<std::size_t>(index)];
  changes.blocks = shareList(std::move(blocks));
  message = message->copyWith(std::move(changes));
  publishMessages_();
}

void ClaudeAgentPlugin::finalizeStreamingBlocks_() {
  bool changed = false;
  for (AgentChatMessagePtr& message : state_.messages) {
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*message);
    bool here = false;
    for (AgentMessageBlockPtr& block : blocks) {
      AgentMessageBlockPtr done = closed(block);
      if (done != block) {
        block = std::move(done);
        here = true;
      }
    }
    if (!here) continue;
    AgentChatMessageChanges changes;
    changes.blocks = shareList(std::move(blocks));
    message = message->copyWith(std::move(changes));
    changed = true;
  }
  if (changed) publishMessages_();
}

void ClaudeAgentPlugin::handleParserEvent_(const ClaudeAgentEvent& event) {
  std::visit(
      Visitor{
          [this](const ClaudeTextDeltaEvent& e) {
            const int index = ensureReply_();
            const AgentChatMessage& message = *state_.messages[static_cast<std::size_t>(index)];
            std::vector<AgentMessageBlockPtr> blocks = blocksOf(message);
            auto last = blocks.empty() ? nullptr : std::dynamic_pointer_cast<const AgentTextBlock>(blocks.back());
            if (last) {
              blocks.back() = last->copyWith(true, last->text + e.text);
            } else {
              blocks.push_back(std::make_shared<const AgentTextBlock>(newId_(), e.text, true));
            }
            AgentChatMessageChanges changes;
            changes.text = message.text + e.text;
            replaceReply_(index, std::move(blocks), std::move(changes));
          },
          [this](const ClaudeThinkingDeltaEvent& e) {
            const int index = ensureReply_();
            const AgentChatMessage& message = *state_.messages[static_cast<std::size_t>(index)];
            std::vector<AgentMessageBlockPtr> blocks = blocksOf(message);
            auto last = blocks.empty() ? nullptr : std::dynamic_pointer_cast<const AgentThinkingBlock>(blocks.back());
            if (last) {
              blocks.back() = last->copyWith(true, last->text + e.thinking);
            } else {
              blocks.push_back(std::make_shared<const AgentThinkingBlock>(newId_(), e.thinking, true));
            }
            AgentChatMessageChanges changes;
            changes.thinkingText = message.thinkingText.value_or("") + e.thinking;
            replaceReply_(index, std::move(blocks), std::move(changes));
          },
          [this](const ClaudeToolUseEvent& e) {
            const int index = ensureReply_();
            std::vector<AgentMessageBlockPtr> blocks = blocksOf(*state_.messages[static_cast<std::size_t>(index)]);
            for (AgentMessageBlockPtr& block : blocks) block = closed(block);
            std::shared_ptr<const base::Json> input = e.input;
            if (!input || !input->is_object()) {
              base::Json wrapped = base::Json::object();
              wrapped["value"] = input ? *input : base::Json();
              input = std::make_shared<const base::Json>(std::move(wrapped));
            }
            blocks.push_back(std::make_shared<const AgentToolUseBlock>(newId_(), e.id, e.name, input,
                                                                       AgentToolStatus::running));
            replaceReply_(index, std::move(blocks));
          },
          [this](const ClaudeToolResultEvent& e) {
            if (hiddenToolUseIds_.count(e.toolUseId)) return;
            for (std::size_t m = state_.messages.size(); m-- > 0;) {
              std::vector<AgentMessageBlockPtr> blocks = blocksOf(*state_.messages[m]);
              for (AgentMessageBlockPtr& block : blocks) {
                auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(block);
                if (!tool || tool->toolUseId != e.toolUseId) continue;
                auto result = std::make_shared<const AgentToolResultBlock>(newId_(), e.content, e.isError,
                                                                           std::nullopt, e.imageBase64);
                const bool launched = (tool->toolName == "Agent" || tool->toolName == "Task") &&
                                      e.content.find("Async agent launched successfully") != std::string::npos;
                block = tool->copyWith(launched ? AgentToolStatus::running
                                                : (e.isError ? AgentToolStatus::error : AgentToolStatus::success),
                                       result);
                replaceReply_(static_cast<int>(m), std::move(blocks));
                return;
              }
            }
          },
          [this](const ClaudePlanExitedEvent& e) {
            AgentChatMessageOptions options;
            options.planProposal = std::make_shared<const AgentPlanProposal>(
                AgentPlanProposal{e.plan, !state_.projectPath.has_value(), std::nullopt});
            state_.messages.push_back(
                std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, "", options));
            publishMessages_();
          },
          [this](const ClaudeErrorEvent& e) { addSystemMessage_(e.message); },
          [this](const ClaudeSubagentFinishedEvent& e) {
            if (subagentWatcher_) subagentWatcher_->markFinished(e.taskId);
          },
          [this](const ClaudeLocalCommandEvent& e) {
            std::string line = e.command;
            if (e.args && !e.args->empty()) line += " " + *e.args;
            if (e.output && !e.output->empty()) {
              line += (e.output->find('\n') != std::string::npos ? "\n" : " — ") + *e.output;
            }
            addSystemMessage_(line);
          },
          [this](const ClaudeTitleEvent& e) {
            if (!state_.projectPath || !state_.sessionId) return;
            std::optional<claude_code::SessionMeta> meta = state_.registry.byId(*state_.sessionId);
            if (!meta || meta->titleOverridden || meta->title == e.title) return;
            meta->title = e.title;
            state_.registry = state_.registry.upsert(*meta);
            try {
              registryStore_.saveNow(*state_.projectPath, state_.registry);
            } catch (const std::exception& error) {
              writeLog_(AgentLogLevel::warning, "registry", std::string("Failed to save the title: ") + error.what());
            }
            (void)emitSessions_();
          },
          [this](const ClaudeStatusEvent& e) {
            if (e.skills) {
              state_.availableSlashCommands = *e.skills;
              if (!slashEvents_.isClosed()) slashEvents_.add(shareList(state_.availableSlashCommands));
            }
            if (e.mcpServers) {
              for (const ClaudeMcpServerStatus& server : *e.mcpServers) {
                if (state_.loggedMcpServers.insert(server.name).second) {
                  writeLog_(AgentLogLevel::info, "mcp", "MCP server " + server.name + ": " + server.status);
                }
              }
            }
          },
          [this](const ClaudeRawEvent& e) { writeLog_(AgentLogLevel::debug, "observer", "raw: " + e.line); },
          [](const auto&) {},
      },
      event);
}

}  // namespace tovik::agents
