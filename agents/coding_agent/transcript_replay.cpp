#include "agents/coding_agent/transcript_replay.h"

#include <vector>

#include "agents/coding_agent/claude_transcript_parser.h"
#include "agents/coding_agent/lossy_utf8.h"
#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

class TranscriptReducer {
 public:
  explicit TranscriptReducer(std::optional<std::string> subagentDir) : subagentDir_(std::move(subagentDir)) {}

  void handle(const ClaudeAgentEvent& event) {
    std::visit(Overloaded{
                   [this](const ClaudeLocalCommandEvent& e) { onLocalCommand(e); },
                   [this](const ClaudeUserMessageEvent& e) { onUserMessage(e); },
                   [this](const ClaudeTextDeltaEvent& e) {
                     ensureOpen();
                     appendText(e.text);
                   },
                   [this](const ClaudeThinkingStartEvent&) { ensureOpen(); },
                   [this](const ClaudeThinkingDeltaEvent& e) {
                     ensureOpen();
                     appendThinking(e.thinking);
                   },
                   [this](const ClaudeToolUseEvent& e) { onToolUse(e); },
                   [this](const ClaudeToolResultEvent& e) { onToolResult(e); },
                   [this](const ClaudeUsageEvent& e) { onUsage(e); },
                   [this](const ClaudePlanExitedEvent& e) { onPlan(e); },
                   [this](const ClaudeSubagentFinishedEvent& e) { onSubagentFinished(e); },
                   [](const auto&) {},
               },
               event);
  }

  AgentMessageList finish() {
    closeOpen();
    return shareList(std::move(messages_));
  }

 private:
  std::string nextId() { return "replay_" + std::to_string(++counter_); }

  static AgentChatMessagePtr withBlocks(const AgentChatMessage& message, std::vector<AgentMessageBlockPtr> blocks,
                                        AgentChatMessageChanges changes = {}) {
    changes.blocks = shareList(std::move(blocks));
    return message.copyWith(std::move(changes));
  }

  static std::vector<AgentMessageBlockPtr> blocksOf(const AgentChatMessage& message) {
    return message.blocks ? *message.blocks : std::vector<AgentMessageBlockPtr>{};
  }

  static AgentChatMessagePtr finalised(const AgentChatMessage& message) {
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(message);
    bool changed = false;
    for (AgentMessageBlockPtr& block : blocks) {
      if (auto text = std::dynamic_pointer_cast<const AgentTextBlock>(block); text && text->streaming) {
        block = text->copyWith(false);
        changed = true;
      } else if (auto thinking = std::dynamic_pointer_cast<const AgentThinkingBlock>(block);
                 thinking && thinking->streaming) {
        block = thinking->copyWith(false);
        changed = true;
      }
    }
    if (!changed) return std::make_shared<const AgentChatMessage>(message);
    return withBlocks(message, std::move(blocks));
  }

  void ensureOpen() {
    if (open_ >= 0) return;
    messages_.push_back(std::make_shared<const AgentChatMessage>(nextId(), AgentMessageRole::agent, ""));
    open_ = static_cast<int>(messages_.size()) - 1;
  }

  void closeOpen() {
    if (open_ < 0) return;
    messages_[static_cast<std::size_t>(open_)] = finalised(*messages_[static_cast<std::size_t>(open_)]);
    open_ = -1;
  }

  AgentChatMessagePtr& openMessage() { return messages_[static_cast<std::size_t>(open_)]; }

  void appendText(const std::string& text) {
    AgentChatMessagePtr& message = openMessage();
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*message);
    auto last = blocks.empty() ? nullptr : std::dynamic_pointer_cast<const AgentTextBlock>(blocks.back());
    if (last) {
      blocks.back() = last->copyWith(true, last->text + text);
    } else {
      blocks.push_back(std::make_shared<const AgentTextBlock>(nextId(), text, true));
    }
    AgentChatMessageChanges changes;
    changes.text = message->text + text;
    message = withBlocks(*message, std::move(blocks), std::move(changes));
  }

  void appendThinking(const std::string& thinking) {
    AgentChatMessagePtr& message = openMessage();
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*message);
    auto last = blocks.empty() ? nullptr : std::dynamic_pointer_cast<const AgentThinkingBlock>(blocks.back());
    if (last) {
      blocks.back() = last->copyWith(true, last->text + thinking);
    } else {
      blocks.push_back(std::make_shared<const AgentThinkingBlock>(nextId(), thinking, true));
    }
    AgentChatMessageChanges changes;
    changes.thinkingText = message->thinkingText.value_or("") + thinking;
    message = withBlocks(*message, std::move(blocks), std::move(changes));
  }

  void onLocalCommand(const ClaudeLocalCommandEvent& event) {
    closeOpen();
    std::string line = event.command;
    if (event.args && !event.args->empty()) line += " " + *event.args;
    if (event.output && !event.output->empty()) {
      line += (event.output->find('\n') != std::string::npos ? "\n" : " — ") + *event.output;
    }
    messages_.push_back(std::make_shared<const AgentChatMessage>(nextId(), AgentMessageRole::system, line));
  }

  void onUserMessage(const ClaudeUserMessageEvent& event) {
    closeOpen();
    const std::string id = nextId();
    AgentChatMessageOptions options;
    options.blocks = shareList<AgentMessageBlockPtr>({std::make_shared<const AgentTextBlock>(nextId(), event.text, false)});
    messages_.push_back(std::make_shared<const AgentChatMessage>(id, AgentMessageRole::user, event.text, options));
  }

  void onToolUse(const ClaudeToolUseEvent& event) {
    ensureOpen();
    AgentChatMessagePtr& message = openMessage();
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*message);
    for (AgentMessageBlockPtr& block : blocks) {
      if (auto text = std::dynamic_pointer_cast<const AgentTextBlock>(block); text && text->streaming) {
        block = text->copyWith(false);
      } else if (auto thinking = std::dynamic_pointer_cast<const AgentThinkingBlock>(block);
                 thinking && thinking->streaming) {
        block = thinking->copyWith(false);
      }
    }
    std::shared_ptr<const base::Json> input = event.input;
    if (!input || !input->is_object()) {
      base::Json wrapped = base::Json::object();
      wrapped["value"] = input ? *input : base::Json();
      input = std::make_shared<const base::Json>(std::move(wrapped));
    }
    blocks.push_back(std::make_shared<const AgentToolUseBlock>(nextId(), event.id, event.name, input,
                                                               AgentToolStatus::running));
    message = withBlocks(*message, std::move(blocks));
  }

  void onToolResult(const ClaudeToolResultEvent& event) {
    if (open_ < 0) return;
    AgentChatMessagePtr& message = openMessage();
    std::vector<AgentMessageBlockPtr> blocks = blocksOf(*message);
    for (AgentMessageBlockPtr& block : blocks) {
      auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(block);
      if (!tool || tool->toolUseId != event.toolUseId) continue;
      auto result = std::make_shared<const AgentToolResultBlock>(nextId(), event.content, event.isError, std::nullopt,
                                                                 event.imageBase64);
      const bool launched = (tool->toolName == "Agent" || tool->toolName == "Task") &&
                            event.content.find("Async agent launched successfully") != std::string::npos;
      const AgentToolStatus status =
          launched ? AgentToolStatus::running : (event.isError ? AgentToolStatus::error : AgentToolStatus::success);
      block = tool->copyWith(status, result);
      message = withBlocks(*message, std::move(blocks));
      return;
    }
    blocks.push_back(std::make_shared<const AgentToolResultBlock>(nextId(), event.content, event.isError,
                                                                  std::nullopt, event.imageBase64));
    message = withBlocks(*message, std::move(blocks));
  }

  void onUsage(const ClaudeUsageEvent& event) {
    if (open_ < 0) return;
    if (event.model && !event.model->empty()) {
      AgentChatMessageChanges changes;
      changes.agentModel = *event.model;
      openMessage() = openMessage()->copyWith(std::move(changes));
    }
    closeOpen();
  }

  void onPlan(const ClaudePlanExitedEvent& event) {
    closeOpen();
    AgentChatMessageOptions options;
    options.planProposal = std::make_shared<const AgentPlanProposal>(AgentPlanProposal{event.plan, false, std::nullopt});
    messages_.push_back(std::make_shared<const AgentChatMessage>(nextId(), AgentMessageRole::agent, "", options));
  }

  void onSubagentFinished(const ClaudeSubagentFinishedEvent& event) {
    if (!subagentDir_) return;
    const std::optional<std::string> toolUseId = toolUseIdIn(*subagentDir_, event.taskId);
    if (!toolUseId) return;
    const AgentToolStatus status = event.failed ? AgentToolStatus::error : AgentToolStatus::success;
    for (std::size_t m = messages_.size(); m-- > 0;) {
      std::vector<AgentMessageBlockPtr> blocks = blocksOf(*messages_[m]);
      for (AgentMessageBlockPtr& block : blocks) {
        auto tool = std::dynamic_pointer_cast<const AgentToolUseBlock>(block);
        if (!tool || tool->toolUseId != *toolUseId) continue;
        block = tool->copyWith(status, tool->result);
        messages_[m] = withBlocks(*messages_[m], std::move(blocks));
        return;
      }
    }
  }

  std::optional<std::string> subagentDir_;
  std::vector<AgentChatMessagePtr> messages_;
  int counter_ = 0;
  int open_ = -1;
};

}  // namespace

std::optional<std::string> toolUseIdIn(const std::string& subagentDir, const std::string& agentId) {
  try {
    const std::string path = subagentDir + "/agent-" + agentId + ".meta.json";
    if (!base::isFile(path)) return std::nullopt;
    const std::optional<base::Json> meta = base::tryParseJson(base::readTextFile(path));
    if (!meta) return std::nullopt;
    return base::getString(*meta, "toolUseId");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

AgentMessageList reduceReplay(std::string_view transcript, const std::optional<std::string>& subagentDir) {
  TranscriptReducer reducer(subagentDir);
  parseTranscriptForReplay(transcript, [&reducer](const ClaudeAgentEvent& event) { reducer.handle(event); });
  return reducer.finish();
}

AgentMessageList replayTranscript(const std::string& transcriptPath) {
  const std::string text = decodeUtf8Lossy(base::readFile(transcriptPath));
  std::optional<std::string> subagentDir;
  constexpr std::string_view kSuffix = ".jsonl";
  if (transcriptPath.size() >= kSuffix.size() &&
      transcriptPath.compare(transcriptPath.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    subagentDir = transcriptPath.substr(0, transcriptPath.size() - kSuffix.size()) + "/subagents";
  }
  return reduceReplay(text, subagentDir);
}

}  // namespace tovik::agents
