// Transcript events of the running turn into the blocks of the agent's reply.
#include <chrono>

#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_subagent_watcher.h"
#include "agents/coding_agent/tool_result_status.h"
#include "agents/coding_agent/transcript_replay.h"
#include "agents/coding_agent/truncated_text.h"
#include "agents/interface/agent_tool_status_name.h"
#include "agents/interface/reply_bound.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// Joins several lambdas into one callable for `std::visit`; the using-declaration makes all their
// call operators compete in one overload set.
template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

// Gives a copy, empty when the message has no list. Messages are shared and immutable, so each
// change edits this copy and puts it back through a new message.
std::vector<AgentMessageBlockPtr> blocksOf(const AgentChatMessage& message) {
  return message.blocks ? *message.blocks : std::vector<AgentMessageBlockPtr>{};
}

// A block with nothing to close comes back as the same pointer; `finalizeStreamingBlocks_` relies
// on that to tell whether anything changed.
AgentMessageBlockPtr closed(const AgentMessageBlockPtr& block) {
  if (auto text = std::dynamic_pointer_cast<const AgentTextBlock>(block); text && text->streaming) {
    return text->copyWith(false);
  }
  if (auto thinking = std::dynamic_pointer_cast<const AgentThinkingBlock>(block);
      thinking && thinking->streaming) {
    return thinking->copyWith(false);
  }
  return block;
}

// What a turn's reply is made of; a command's output, the title and the agent's status are not.
bool ofTheReply(const ClaudeAgentEvent& event) {
  return std::holds_alternative<ClaudeTextDeltaEvent>(event) ||
         std::holds_alternative<ClaudeThinkingStartEvent>(event) ||
         std::holds_alternative<ClaudeThinkingDeltaEvent>(event) ||
         std::holds_alternative<ClaudeToolUseEvent>(event) || std::holds_alternative<ClaudeToolResultEvent>(event) ||
         std::holds_alternative<ClaudePlanExitedEvent>(event) || std::holds_alternative<ClaudeUsageEvent>(event) ||
         std::holds_alternative<ClaudeErrorEvent>(event) ||
         std::holds_alternative<ClaudeSubagentFinishedEvent>(event);
}

}  // namespace

// True means the event was used up here and must not reach the reply. What has to outlive the drop
// is still kept: call ids are remembered so that a result read after `replyStopped_` is lifted is
// swallowed by `attachToolResult_`, errors go to the log, and a finished sub-agent is reported to
// its watcher.
bool ClaudeAgentPlugin::droppedAfterStop_(const ClaudeAgentEvent& event) {
  if (!replyStopped_ || !ofTheReply(event)) return false;
  if (const auto* use = std::get_if<ClaudeToolUseEvent>(&event)) {
    stoppedToolUseIds_.insert(use->id);
  } else if (const auto* plan = std::get_if<ClaudePlanExitedEvent>(&event)) {
    stoppedToolUseIds_.insert(plan->toolUseId);
  } else if (const auto* error = std::get_if<ClaudeErrorEvent>(&event)) {
    writeLog_(AgentLogLevel::error, "error", "after Stop: " + error->message);
  } else if (const auto* finished = std::get_if<ClaudeSubagentFinishedEvent>(&event)) {
    // The sub-agent is over whatever its reply shows.
    if (subagentWatcher_) subagentWatcher_->markFinished(finished->taskId);
  }
  return true;
}

// Returns an index and not a reference, because `push_back` may move the list and each update
// replaces the message. A new reply is opened when the index is negative, past the end, or points
// at a message that is not the agent's, so callers may use the result unchecked.
int ClaudeAgentPlugin::ensureReply_() {
  if (currentReplyIndex_ < 0 || currentReplyIndex_ >= static_cast<int>(state_.messages.size()) ||
      state_.messages[static_cast<std::size_t>(currentReplyIndex_)]->role != AgentMessageRole::agent) {
    state_.messages.push_back(
        std::make_shared<const AgentChatMessage>(newId_(), AgentMessageRole::agent, ""));
    currentReplyIndex_ = static_cast<int>(state_.messages.size()) - 1;
  }
  return currentReplyIndex_;
}

// The index must be valid; it is not checked. `blocks` overrides any list already in `changes`,
// while the other changes, such as the full text, pass through. The old message may be freed here,
// so callers must finish reading from it before the call.
void ClaudeAgentPlugin::replaceReply_(int index, std::vector<AgentMessageBlockPtr> blocks,
                                      AgentChatMessageChanges changes) {
  AgentChatMessagePtr& message = state_.messages[static_cast<std::size_t>(index)];
  changes.blocks = shareList(std::move(blocks));
  message = message->copyWith(std::move(changes));
  publishMessages_();
}

// Goes through all messages and not just the current reply, as one turn may have spread over
// several. It publishes once at the end, and not at all when no block was open.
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

// Measures text and thinking together, in bytes, before the new piece is added: a reply exactly at
// the bound still takes one more piece, and the next one is refused. Tool inputs and results are
// not counted. Once passed, the flag answers at once, so the notice and the interrupt happen a
// single time until it is reset.
bool ClaudeAgentPlugin::replyPastBound_(int index) {
  if (replyBounded_) return true;
  const AgentChatMessage& message = *state_.messages[static_cast<std::size_t>(index)];
  if (message.text.size() + message.thinkingText.value_or(ReplyText()).size() <= kReplyBoundBytes) return false;
  replyBounded_ = true;
  writeLog_(AgentLogLevel::warning, "turn", "reply stopped at its size bound of " + std::to_string(kReplyBoundBytes) + " bytes");
  // Calls `appendReplyText_` directly: through `addTextBlock_` the flag just set would refuse the
  // notice itself.
  appendReplyText_(index, replyRussian_
                    ? "\n\n_Ответ превысил 4 МБ — больше ответ вместить не может — и остановлен на этом; пришедшее сохранено._"
                    : "\n\n_The reply passed 4 MB, the most a reply may hold, and was stopped there — what came is kept._",
                false);
  if (state_.ptySession) state_.ptySession->interrupt();
  return true;
}

// The entry for text that obeys Stop and the size bound. The reply is made sure of first because
// the bound is measured on it.
void ClaudeAgentPlugin::addTextBlock_(const std::string& text, bool streaming) {
  if (replyStopped_) return;
  const int index = ensureReply_();
  if (!replyPastBound_(index)) appendReplyText_(index, text, streaming);
}

// Text is kept twice, in the blocks and in the message's full text, and both must grow together.
// "Hel" then "lo" make one block "Hello"; with a tool call between them there are two text blocks,
// yet the full text still reads "Hello". A merged block takes the `streaming` value of the latest
// piece.
void ClaudeAgentPlugin::appendReplyText_(int index, const std::string& text, bool streaming) {
  const AgentChatMessage& message = *state_.messages[static_cast<std::size_t>(index)];
  std::vector<AgentMessageBlockPtr> blocks = blocksOf(message);
  auto last = blocks.empty() ? nullptr : std::dynamic_pointer_cast<const AgentTextBlock>(blocks.back());
  // Text records in a row are one text, as the replay of the same transcript shows it: the agent
  // writes one reply's text over several records cut anywhere, even inside a word, so a line
  // break put between them would change the reply.
  if (last) {
    blocks.back() = last->copyWith(streaming, last->text.appended(text));
  } else {
    blocks.push_back(std::make_shared<const AgentTextBlock>(newId_(), text, streaming));
  }
  AgentChatMessageChanges changes;
  changes.text = message.text.appended(text);
  replaceReply_(index, std::move(blocks), std::move(changes));
}

// Thinking grows like text, in its last block and in `thinkingText`. Its block is marked as
// streaming even when the record arrives late, and stays so until `pushToolUse_` or
// `finalizeStreamingBlocks_` closes it.
void ClaudeAgentPlugin::appendThinking_(const std::string& thinking) {
  if (replyStopped_) return;
  const int index = ensureReply_();
  if (replyPastBound_(index)) return;
  const AgentChatMessage& message = *state_.messages[static_cast<std::size_t>(index)];
  std::vector<AgentMessageBlockPtr> blocks = blocksOf(message);
  auto last = blocks.empty() ? nullptr : std::dynamic_pointer_cast<const AgentThinkingBlock>(blocks.back());
  if (last) {
    blocks.back() = last->copyWith(true, last->text.appended(thinking));
  } else {
    blocks.push_back(std::make_shared<const AgentThinkingBlock>(newId_(), thinking, true));
  }
  AgentChatMessageChanges changes;
  changes.thinkingText = message.thinkingText.value_or(ReplyText()).appended(thinking);
  replaceReply_(index, std::move(blocks), std::move(changes));
}

void ClaudeAgentPlugin::pushToolUse_(const ClaudeToolUseEvent& e) {
  // The transcript can lag behind the screen: a record read after the turn ended is no phase.
  if (state_.turnInProgress) setPhase_("tool: " + e.name);
  writeLog_(e.name.rfind("mcp__tovik", 0) == 0 ? AgentLogLevel::info : AgentLogLevel::debug, "tool_use",
            e.name + " (id=" + e.id + ") input=" + (e.input ? base::writeCompactJson(*e.input) : "null"));
  // The agent's own question tool is answered through its menu; its call shows nothing.
  if (e.name == "AskUserQuestion") {
    // Remembered so that the result of this call, when it comes, is swallowed by
    // `attachToolResult_` and not shown as one without a call.
    hiddenToolUseIds_.insert(e.id);
    return;
  }
  const int index = ensureReply_();
  std::vector<AgentMessageBlockPtr> blocks = blocksOf(*state_.messages[static_cast<std::size_t>(index)]);
  // A tool call ends the text or thinking before it; what follows goes into a new block, as the
  // last block is now the tool's.
  for (AgentMessageBlockPtr& block : blocks) block = closed(block);
  std::shared_ptr<const base::Json> input = e.input;
  // The block is given an object in every case: an input of "ls" becomes {"value": "ls"}, and a
  // missing input becomes {"value": null}.
  if (!input || !input->is_object()) {
    base::Json wrapped = base::Json::object();
    wrapped["value"] = input ? *input : base::Json();
    input = std::make_shared<const base::Json>(std::move(wrapped));
  }
  blocks.push_back(
      std::make_shared<const AgentToolUseBlock>(newId_(), e.id, e.name, input, AgentToolStatus::running));
  replaceReply_(index, std::move(blocks));
}

// Pairs a result with its call by the agent's id, searching from the newest message back. Plan,
// hidden and stopped calls are settled first, since they have no tool block to find.
void ClaudeAgentPlugin::attachToolResult_(const ClaudeToolResultEvent& e) {
  // An image is logged by its type and the length of its base64 text, about a third more than the
  // picture's bytes, so its data stays out of the log.
  const std::string shown = e.imageBase64 ? "<image " + e.imageMediaType.value_or("image") + " " +
                                                std::to_string(e.imageBase64->size()) + "b64>"
                                          : truncated(e.content, 200);
  writeLog_(e.isError ? AgentLogLevel::warning : AgentLogLevel::debug, "tool_result",
            "id=" + e.toolUseId + " error=" + (e.isError ? "true" : "false") + " result=" + shown);
  // Has to come before the hidden ids are looked at: `showPlanCard_` puts the plan's id there too,
  // and the return below would leave the card undecided. With no plan waiting, the empty optional
  // equals no id.
  if (pendingPlanToolUseId_ == e.toolUseId) resolvePlanCard_(!e.isError);
  // `erase` returns how many ids it removed, so the test also forgets the id: each one swallows a
  // single result.
  if (hiddenToolUseIds_.erase(e.toolUseId) || stoppedToolUseIds_.erase(e.toolUseId)) return;
  auto result = std::make_shared<const AgentToolResultBlock>(newId_(), e.content, e.isError, std::nullopt,
                                                             e.imageBase64);
  // The call may stand in an earlier message: an answered question opens a new reply mid-turn.
  for (std::size_t m = state_.messages.size(); m-- > 0;) {
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*state_.messages[m]);
    for (AgentMessageBlockPtr& block : blocks) {
      auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(block);
      if (!tool || tool->toolUseId != e.toolUseId) continue;
      // The status is worked out from the content and the tool's name as well as the error flag,
      // so it need not follow `isError` alone.
      const AgentToolStatus status = toolStatusFromResult(e.content, e.isError, tool->toolName);
      writeLog_(AgentLogLevel::debug, "block",
                "Tool " + tool->toolName + " (id=" + e.toolUseId + ") → " + agentToolStatusName(status));
      block = tool->copyWith(status, result);
      replaceReply_(static_cast<int>(m), std::move(blocks));
      return;
    }
  }
  // A result without its call is still shown, on its own, unless its call may have been passed over.
  if (stoppedTurnSkipped_) return;
  // Reached only when no message holds the call; the result then joins the current reply or opens
  // a new one.
  const int index = ensureReply_();
  std::vector<AgentMessageBlockPtr> blocks = blocksOf(*state_.messages[static_cast<std::size_t>(index)]);
  blocks.push_back(result);
  replaceReply_(index, std::move(blocks));
}

// Changes the status alone. An unknown id does nothing, and an unchanged status returns before a
// needless publish.
void ClaudeAgentPlugin::setToolBlockStatus_(const std::string& toolUseId, AgentToolStatus status) {
  for (std::size_t m = state_.messages.size(); m-- > 0;) {
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*state_.messages[m]);
    for (AgentMessageBlockPtr& block : blocks) {
      auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(block);
      if (!tool || tool->toolUseId != toolUseId) continue;
      if (tool->status == status) return;
      block = tool->copyWith(status);
      replaceReply_(static_cast<int>(m), std::move(blocks));
      return;
    }
  }
}

void ClaudeAgentPlugin::finishSubagent_(const ClaudeSubagentFinishedEvent& e) {
  writeLog_(e.failed ? AgentLogLevel::warning : AgentLogLevel::info, "subagent",
            "Finished " + e.taskId + " (" + (e.failed ? "failed" : "completed") + ")");
  // The watcher is told first, as the lookup below may end early without a folder or a matching
  // call.
  if (subagentWatcher_) subagentWatcher_->markFinished(e.taskId);
  if (subagentDir_.empty()) return;
  // The event names the sub-agent's task, while the blocks are known by the id of the tool call
  // that started it, so one is looked up from the other in the sub-agent folder.
  if (const std::optional<std::string> toolUseId = toolUseIdIn(subagentDir_, e.taskId))
    setToolBlockStatus_(*toolUseId, e.failed ? AgentToolStatus::error : AgentToolStatus::success);
}

// Needs an open project and an active session that the registry knows; otherwise the title is
// dropped. An equal title stops here too, which spares a file write and a new session list.
void ClaudeAgentPlugin::updateTitle_(const std::string& title) {
  if (!state_.projectPath || !state_.registry.activeSessionId) return;
  std::optional<claude_code::SessionMeta> meta = state_.registry.byId(*state_.registry.activeSessionId);
  // A title the person typed stays.
  if (!meta || meta->titleOverridden || meta->title == title) return;
  meta->title = title;
  meta->updatedAt = std::chrono::system_clock::now();
  state_.registry = state_.registry.upsert(*meta);
  try {
    // A failed save is only logged: the new title stays in memory and the session list is still
    // sent out.
    registryStore_.saveNow(*state_.projectPath, state_.registry);
  } catch (const std::exception& error) {
    writeLog_(AgentLogLevel::warning, "registry",
              std::string("Failed to update session title: ") + error.what());
  }
  (void)emitSessions_();
}

void ClaudeAgentPlugin::applyAgentStatus_(const ClaudeStatusEvent& e) {
  // A missing or empty list leaves the commands known so far in place.
  if (e.skills && !e.skills->empty()) {
    state_.availableSlashCommands = *e.skills;
    if (!slashEvents_.isClosed()) slashEvents_.add(shareList(state_.availableSlashCommands));
    std::string names;
    for (const std::string& skill : *e.skills) names += (names.empty() ? "" : ", ") + skill;
    writeLog_(AgentLogLevel::info, "session",
              "Slash commands (" + std::to_string(e.skills->size()) + "): " + names);
  }
  if (!e.mcpServers) return;
  // Logged once per turn: the set is cleared at each turn end.
  for (const ClaudeMcpServerStatus& server : *e.mcpServers) {
    // `insert` reports true only for a name not yet in the set. The name alone counts, so a server
    // whose status changes within the turn is not logged again.
    if (state_.loggedMcpServers.insert(server.name).second)
      writeLog_(AgentLogLevel::info, "mcp", server.name + ": " + server.status);
  }
}

// Hands each event to the method for its type. Stop is not checked here, and `pushToolUse_` does
// not look at `replyStopped_` either, so events that `droppedAfterStop_` takes must be held back
// before this call. Text read after the turn has ended is added as already closed. Types without a
// lambda of their own, such as the usage event, fall to the last one, which does nothing; an exact
// match wins over that generic one.
void ClaudeAgentPlugin::handleParserEvent_(const ClaudeAgentEvent& event) {
  std::visit(Visitor{
                 [this](const ClaudeTextDeltaEvent& e) { addTextBlock_(e.text, state_.turnInProgress); },
                 [this](const ClaudeThinkingStartEvent&) {
                   if (state_.turnInProgress) setPhase_("thinking");
                 },
                 [this](const ClaudeThinkingDeltaEvent& e) { appendThinking_(e.thinking); },
                 [this](const ClaudeToolUseEvent& e) { pushToolUse_(e); },
                 [this](const ClaudeToolResultEvent& e) { attachToolResult_(e); },
                 [this](const ClaudePlanExitedEvent& e) { showPlanCard_(e); },
                 [this](const ClaudeErrorEvent& e) {
                   writeLog_(AgentLogLevel::error, "error", e.message);
                   addSystemMessage_(e.message);
                 },
                 [this](const ClaudeSubagentFinishedEvent& e) { finishSubagent_(e); },
                 [this](const ClaudeLocalCommandEvent& e) {
                   // Shown as one system message: command "/x", arguments "y" and output "ok" give
                   // "/x y — ok", while output of several lines starts on a line of its own.
                   std::string line = e.command;
                   if (e.args && !e.args->empty()) line += " " + *e.args;
                   if (e.output && !e.output->empty()) {
                     line += (e.output->find('\n') != std::string::npos ? "\n" : " — ") + *e.output;
                   }
                   addSystemMessage_(line);
                 },
                 [this](const ClaudeTitleEvent& e) { updateTitle_(e.title); },
                 [this](const ClaudeStatusEvent& e) { applyAgentStatus_(e); },
                 [this](const ClaudeRawEvent& e) { writeLog_(AgentLogLevel::debug, "raw", e.line); },
                 [](const auto&) {},
             },
             event);
}

}  // namespace tovik::agents
