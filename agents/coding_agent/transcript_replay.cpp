/*
 * Rebuilds a stored transcript into the chat's message list. The file's text is parsed into
 * events, and a reducer folds each event into a list of drafts, from which the immutable messages
 * are made at the end. Streamed text, thinking, tool uses and tool results gather in one open
 * agent message, while user messages, local commands and plans close it and stand alone. Tool uses
 * are remembered by id, so that a later result or a finished sub-agent can replace the block
 * already placed. The sub-agent's own description file links its task id to that tool use.
 */
#include "agents/coding_agent/transcript_replay.h"

#include <unordered_map>
#include <vector>

#include "agents/coding_agent/claude_transcript_parser.h"
#include "agents/coding_agent/lossy_utf8.h"
#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// Joins several lambdas into one visitor. A lambda naming the event's type is preferred to the
// `const auto&` one, which therefore catches just the events with no handler of their own.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A replayed message while the transcript is read. Its blocks stay in a list of their own and
// the message is made once, at the end, so that a turn of many tool uses or text pieces is never
// copied again at each of them.
struct ReplayDraft {
  std::string id;
  AgentMessageRole role = AgentMessageRole::agent;
  std::string text;
  std::optional<std::string> thinkingText;
  std::optional<std::string> agentModel;
  std::shared_ptr<const AgentPlanProposal> planProposal;
  std::vector<AgentMessageBlockPtr> blocks;
};

// The text or thinking being streamed into the open message's last block.
struct StreamedPiece {
  enum class Kind { text, thinking } kind;
  std::string id;
  std::string text;
};

// Where a tool use stands: its message and its block.
struct ToolUsePlace {
  std::size_t message;
  std::size_t block;
};

// While `open_` is set, the open message is `drafts_.back()`, and `streamed_` holds a value only
// during that time. Tool uses are kept as indexes, not pointers, because both the drafts and their
// blocks move when their vectors grow.
class TranscriptReducer {
 public:
  explicit TranscriptReducer(std::optional<std::string> subagentDir) : subagentDir_(std::move(subagentDir)) {}

  void handle(const ClaudeAgentEvent& event) {
    std::visit(Overloaded{
                   [this](const ClaudeLocalCommandEvent& e) { onLocalCommand(e); },
                   [this](const ClaudeUserMessageEvent& e) { onUserMessage(e); },
                   [this](const ClaudeTextDeltaEvent& e) {
                     // Must come first: `appendStreamed` writes to the last draft, which may be a
                     // closed message or not exist at all.
                     ensureOpen();
                     appendStreamed(StreamedPiece::Kind::text, e.text);
                   },
                   [this](const ClaudeThinkingStartEvent&) { ensureOpen(); },
                   [this](const ClaudeThinkingDeltaEvent& e) {
                     ensureOpen();
                     appendStreamed(StreamedPiece::Kind::thinking, e.thinking);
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

  // Closes the open message first, or its last streamed piece would never become a block. The
  // drafts are moved out, so this is called once, after the last event.
  AgentMessageList finish() {
    closeOpen();
    std::vector<AgentChatMessagePtr> messages;
    messages.reserve(drafts_.size());
    for (ReplayDraft& draft : drafts_) {
      AgentChatMessageOptions options;
      options.blocks = shareList(std::move(draft.blocks));
      options.thinkingText = std::move(draft.thinkingText);
      options.agentModel = std::move(draft.agentModel);
      options.planProposal = std::move(draft.planProposal);
      messages.push_back(std::make_shared<const AgentChatMessage>(std::move(draft.id), draft.role,
                                                                  std::move(draft.text), std::move(options)));
    }
    drafts_.clear();
    return shareList(std::move(messages));
  }

 private:
  std::string nextId() { return "replay_" + std::to_string(++counter_); }

  // The open message is always the last one: every other message closes it first.
  ReplayDraft& openDraft() { return drafts_.back(); }

  // Starts an agent message unless one is open. The per-message map is cleared because its block
  // indexes belong to the message before.
  void ensureOpen() {
    if (open_) return;
    drafts_.push_back(ReplayDraft{.id = nextId()});
    open_ = true;
    openToolUses_.clear();
  }

  // The streamed piece becomes its block, no longer streaming: the replay shows a finished turn.
  void settleStreamed() {
    // Needs the message that the piece belongs to still to be last in `drafts_`, so it runs before
    // any other draft is pushed.
    if (!streamed_) return;
    AgentMessageBlockPtr block;
    if (streamed_->kind == StreamedPiece::Kind::text) {
      block =
          std::make_shared<const AgentTextBlock>(std::move(streamed_->id), std::move(streamed_->text), false);
    } else {
      block = std::make_shared<const AgentThinkingBlock>(std::move(streamed_->id), std::move(streamed_->text),
                                                         false);
    }
    openDraft().blocks.push_back(std::move(block));
    streamed_.reset();
  }

  void closeOpen() {
    if (!open_) return;
    settleStreamed();
    open_ = false;
  }

  // Joins pieces of one kind and starts a new block when the kind changes. Text "Hel", "lo", then
  // thinking "hm", then text "!" give the blocks "Hello", "hm" and "!", while the message's `text`
  // reads "Hello!".
  void appendStreamed(StreamedPiece::Kind kind, const std::string& piece) {
    if (!streamed_ || streamed_->kind != kind) {
      settleStreamed();
      streamed_ = StreamedPiece{kind, nextId(), {}};
    }
    streamed_->text += piece;
    ReplayDraft& draft = openDraft();
    if (kind == StreamedPiece::Kind::text) {
      draft.text += piece;
    } else {
      // Stays unset for a message without thinking, which differs from thinking that is empty.
      if (!draft.thinkingText) draft.thinkingText.emplace();
      *draft.thinkingText += piece;
    }
  }

  // Settling first keeps the blocks in the order of the events: text streamed before this block
  // also stands before it.
  void addBlock(AgentMessageBlockPtr block) {
    settleStreamed();
    openDraft().blocks.push_back(std::move(block));
  }

  // Any other message ends the open one.
  void addDraft(ReplayDraft draft) {
    // Closing after the push would put the streamed piece into the new draft instead of its own
    // message.
    closeOpen();
    drafts_.push_back(std::move(draft));
  }

  void onLocalCommand(const ClaudeLocalCommandEvent& event) {
    std::string line = event.command;
    if (event.args && !event.args->empty()) line += " " + *event.args;
    if (event.output && !event.output->empty()) {
      // One line of output follows on the same line, as in "/cmd arg — done"; output of several
      // lines begins on a line of its own.
      line += (event.output->find('\n') != std::string::npos ? "\n" : " — ") + *event.output;
    }
    addDraft(ReplayDraft{.id = nextId(), .role = AgentMessageRole::system, .text = std::move(line)});
  }

  void onUserMessage(const ClaudeUserMessageEvent& event) {
    // Message and block draw from the same counter, so a first user message is "replay_1" and its
    // block "replay_2".
    ReplayDraft draft{.id = nextId(), .role = AgentMessageRole::user, .text = event.text};
    draft.blocks.push_back(std::make_shared<const AgentTextBlock>(nextId(), event.text, false));
    addDraft(std::move(draft));
  }

  void onToolUse(const ClaudeToolUseEvent& event) {
    ensureOpen();
    std::shared_ptr<const base::Json> input = event.input;
    // The block is given an object in every case: an input of 5 becomes {"value": 5}, a missing
    // one {"value": null}.
    if (!input || !input->is_object()) {
      base::Json wrapped = base::Json::object();
      wrapped["value"] = input ? *input : base::Json();
      input = std::make_shared<const base::Json>(std::move(wrapped));
    }
    // Has to happen before the place is taken, since settling adds a block. With one block stored
    // and text still streaming, the tool use lands at index 2; counted earlier, the place would
    // say 1 and point at the text.
    settleStreamed();
    ReplayDraft& draft = openDraft();
    const ToolUsePlace place{drafts_.size() - 1, draft.blocks.size()};
    draft.blocks.push_back(std::make_shared<const AgentToolUseBlock>(nextId(), event.id, event.name, input,
                                                                     AgentToolStatus::running));
    // A result goes to the first use of its id in the open message; a finished sub-agent to the
    // first use in the latest message that has one.
    openToolUses_.emplace(event.id, place.block);
    // `emplace` leaves a known id as it is. An id used at blocks 0 and 1 of message 2 keeps place
    // (2, 0); used again at block 3 of message 5, it moves to (5, 3).
    const auto [known, added] = toolUses_.emplace(event.id, place);
    if (!added && known->second.message != place.message) known->second = place;
  }

  // Attaches a result to its tool use in the open message. With no message open the result is
  // dropped.
  void onToolResult(const ClaudeToolResultEvent& event) {
    if (!open_) return;
    ReplayDraft& draft = openDraft();
    if (const auto use = openToolUses_.find(event.toolUseId); use != openToolUses_.end()) {
      // The block is replaced where it stands, so recorded indexes stay valid. The streamed piece
      // is not settled here, and later text goes on in the same block.
      AgentMessageBlockPtr& block = draft.blocks[use->second];
      // The cast relies on `openToolUses_` holding only indexes at which `onToolUse` stored a
      // tool-use block.
      const auto tool = std::static_pointer_cast<const AgentToolUseBlock>(block);
      auto result = std::make_shared<const AgentToolResultBlock>(nextId(), event.content, event.isError, std::nullopt,
                                                                 event.imageBase64);
      // A background launch leaves the tool running although its result is here;
      // `onSubagentFinished` sets the final status.
      const bool launched = (tool->toolName == "Agent" || tool->toolName == "Task") &&
                            event.content.find("Async agent launched successfully") != std::string::npos;
      const AgentToolStatus status =
          launched ? AgentToolStatus::running : (event.isError ? AgentToolStatus::error : AgentToolStatus::success);
      block = tool->copyWith(status, result);
      return;
    }
    // No use of this id in the open message: the result becomes a block of its own.
    addBlock(std::make_shared<const AgentToolResultBlock>(nextId(), event.content, event.isError,
                                                          std::nullopt, event.imageBase64));
  }

  // Usage ends the agent message, so the next delta or tool use starts a new one. The model is set
  // before closing, while the last draft is still known to be the one it belongs to.
  void onUsage(const ClaudeUsageEvent& event) {
    if (!open_) return;
    if (event.model && !event.model->empty()) openDraft().agentModel = *event.model;
    closeOpen();
  }

  void onPlan(const ClaudePlanExitedEvent& event) {
    // The role stays at its default, agent; the message carries the proposal alone, without text
    // or blocks.
    ReplayDraft draft{.id = nextId()};
    draft.planProposal =
        std::make_shared<const AgentPlanProposal>(AgentPlanProposal{event.plan, false, std::nullopt});
    addDraft(std::move(draft));
  }

  // Goes from task id to tool-use id by the description file, then to the block by `toolUses_`.
  // The message may have closed long ago, hence the lookup across all drafts. If any step finds
  // nothing, the status stays as it was.
  void onSubagentFinished(const ClaudeSubagentFinishedEvent& event) {
    if (!subagentDir_) return;
    const std::optional<std::string> toolUseId = toolUseIdIn(*subagentDir_, event.taskId);
    if (!toolUseId) return;
    const auto use = toolUses_.find(*toolUseId);
    if (use == toolUses_.end()) return;
    AgentMessageBlockPtr& block = drafts_[use->second.message].blocks[use->second.block];
    const auto tool = std::static_pointer_cast<const AgentToolUseBlock>(block);
    // The result that came at launch is passed on, so only the status changes.
    block = tool->copyWith(event.failed ? AgentToolStatus::error : AgentToolStatus::success, tool->result);
  }

  std::optional<std::string> subagentDir_;
  std::vector<ReplayDraft> drafts_;
  bool open_ = false;
  std::optional<StreamedPiece> streamed_;
  // Tool-use id → block of the open message, and → place among all messages.
  std::unordered_map<std::string, std::size_t> openToolUses_;
  std::unordered_map<std::string, ToolUsePlace> toolUses_;
  int counter_ = 0;
};

}  // namespace

// For directory "/s/subagents" and agent "a1" this reads "/s/subagents/agent-a1.meta.json". A
// missing file, text that is not JSON and a failed read all give no id, so one bad description
// file does not stop the replay.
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
  // The callback refers to the local reducer, so it may be used only during this call.
  parseTranscriptForReplay(transcript, [&reducer](const ClaudeAgentEvent& event) { reducer.handle(event); });
  return reducer.finish();
}

AgentMessageList replayTranscript(const std::string& transcriptPath) {
  const std::string text = decodeUtf8Lossy(base::readFile(transcriptPath));
  std::optional<std::string> subagentDir;
  constexpr std::string_view kSuffix = ".jsonl";
  // "/p/abc.jsonl" gives "/p/abc/subagents". A path without the suffix gives no directory, and
  // finished sub-agents are then ignored.
  if (transcriptPath.size() >= kSuffix.size() &&
      transcriptPath.compare(transcriptPath.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    subagentDir = transcriptPath.substr(0, transcriptPath.size() - kSuffix.size()) + "/subagents";
  }
  return reduceReplay(text, subagentDir);
}

}  // namespace tovik::agents
