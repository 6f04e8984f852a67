// The HTTP agent's completion function, its tools and how loop events become the streaming agent
// message.

#include <algorithm>
#include <cmath>

#include "agents/http/ask_user_tool_definition.h"
#include "agents/interface/cancel_token.h"
#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_texts.h"
#include "agents/http/look_tool.h"
#include "agents/http/project_identity.h"
#include "agents/http/tool_defs.h"
#include "agents/http/white_space.h"
#include "agents/http/wire_history.h"
#include "agents/interface/reply_bound.h"
#include "base/http/off_loop_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agents {
namespace {

// Builds and sends the agent's completion requests, runs the tools the model calls and turns the
// loop's events into the chat message being streamed. A request goes from runCompletion_ or
// runHistoryCompletion_ through sendCompletion_, which wraps the client's stream in
// LoggedCompletion so that reading it also fills the round log. Loop events enter at
// applyLoopEvent_, which changes the reply buffers and tool blocks; buildAgentMessage_ then makes
// a fresh immutable message from them, and publishReply_ puts it in the last place of messages_.
// startAgentMessage_ has to run before the first event, since it resets those buffers and adds the
// message that later publishes replace. Work that may outlast the agent checks a lifetime token
// before it touches members.
constexpr const char* kVisionTools[] = {"capture_preview",          "capture_screen",
                                        "tovik_screenshot_preview", "tovik_screenshot_editor",
                                        "tovik_browser_screenshot", "tovik_render"};
bool isVisionTool(const std::string& name) {
  return std::find(std::begin(kVisionTools), std::end(kVisionTools), name) != std::end(kVisionTools);
}

// Decodes leniently and does not report bad input: blank text, broken JSON and valid JSON that is
// no object all give an empty object. So "" and "[1]" both become {}, and callers can look up keys
// without checking the type first.
base::Json tryDecodeArgs(const std::string& text) {
  std::optional<base::Json> parsed = base::tryParseJson(white_space::isBlank(text) ? "{}" : text);
  return parsed && parsed->is_object() ? *parsed : base::Json::object();
}

// What the response log reports of one completion.
struct ResponseRecord {
  // Stays empty when the stream brought no usage event; responseData then leaves out "usage" and
  // the log message leaves out its cache share.
  std::optional<Usage> usage;
  std::string finishReason;
  std::vector<std::string> toolNames;
  std::string content;
  std::string reasoning;
};

// The client's events passed on unchanged, with the request and response logged, the proxy's
// credits and stream handle taken up on the way.
class LoggedCompletion final : public DeepSeekEventStream {
 public:
  using Observer = std::function<void(const DeepSeekStreamEvent&)>;
  using Finished = std::function<void(ResponseRecord)>;

  // Takes over the client together with its completion, so the client lives as long as the stream
  // that a reader holds. The observer runs for each event; finished runs at most once, when the
  // stream reports its end.
  LoggedCompletion(std::unique_ptr<DeepSeekClient> client, std::unique_ptr<DeepSeekCompletion> inner,
                   Observer observer, Finished finished)
      : client_(std::move(client)),
        inner_(std::move(inner)),
        observer_(std::move(observer)),
        finished_(std::move(finished)) {}

  // survives-wait(this): each reader (the agent loop, the look tool) keeps the stream in its frame while it
  // waits for the next event.
  base::Future<std::optional<DeepSeekStreamEvent>> next() override {
    // An exception from the inner stream leaves through this wait, past the code below, so
    // finished_ is called for a stream that ended and not for one that threw.
    std::optional<DeepSeekStreamEvent> event = co_await inner_->next();
    if (!event) {
      // A reader may ask again after the end and gets an empty event again. The flag keeps that
      // from logging a second response, whose record would already have been moved away.
      if (!ended_) {
        ended_ = true;
        finished_(std::move(record_));
      }
      co_return event;
    }
    // The record is brought up to date before the observer and the reader see the event, so it
    // already holds the last event when the end arrives.
    note(*event);
    observer_(*event);
    co_return event;
  }

 private:
  void note(const DeepSeekStreamEvent& event) {
    if (const auto* usage = std::get_if<UsageEvent>(&event)) {
      record_.usage = usage->usage;
    } else if (const auto* finish = std::get_if<FinishEvent>(&event)) {
      record_.finishReason = finish->finishReason;
    } else if (const auto* calls = std::get_if<ToolCallDelta>(&event)) {
      // Tool calls arrive in pieces of loosely shaped JSON. An entry adds to the record just when
      // it carries a string name; pieces that bring further argument text without one are passed
      // over, as are entries of another shape. The event itself still reaches the reader
      // unchanged.
      if (!calls->toolCalls || !calls->toolCalls->is_array()) return;
      for (const base::Json& entry : *calls->toolCalls) {
        if (!entry.is_object()) continue;
        auto function = entry.find("function");
        if (function == entry.end() || !function->is_object()) continue;
        auto name = function->find("name");
        if (name != function->end() && name->is_string())
          record_.toolNames.push_back(name->get<std::string>());
      }
    } else if (const auto* text = std::get_if<ContentDelta>(&event)) {
      record_.content += text->content;
    } else if (const auto* thought = std::get_if<ReasoningDelta>(&event)) {
      record_.reasoning += thought->reasoningContent;
    }
  }

  // Declared before inner_ because members are destroyed in reverse order: the completion goes
  // first, while its client still exists.
  std::unique_ptr<DeepSeekClient> client_;
  std::unique_ptr<DeepSeekCompletion> inner_;
  Observer observer_;
  Finished finished_;
  ResponseRecord record_;
  bool ended_ = false;
};

// Builds the log entry's JSON from the finished record. Empty content, tool names, reasoning and
// usage are left out rather than written as empty values, while finish_reason is written even when
// empty. "raw" holds indented JSON as one string, not a nested object. It uses nothing but its
// arguments, so it can run on a worker.
std::shared_ptr<const base::Json> responseData(const ResponseRecord& record, const std::string& role,
                                               const std::string& model) {
  base::Json raw = base::Json::object();
  if (!record.content.empty()) raw["content"] = record.content;
  if (!record.toolNames.empty()) raw["tool_calls"] = record.toolNames;
  raw["finish_reason"] = record.finishReason;
  if (record.usage) {
    raw["usage"] = {{"prompt_tokens", record.usage->promptTokens},
                    {"prompt_cache_hit_tokens", record.usage->promptCacheHitTokens},
                    {"prompt_cache_miss_tokens", record.usage->promptCacheMissTokens},
                    {"completion_tokens", record.usage->completionTokens},
                    {"reasoning_tokens", record.usage->reasoningTokens}};
  }
  base::Json data = base::Json::object();
  data["role"] = role;
  data["model"] = model;
  if (!record.reasoning.empty()) data["thinking"] = record.reasoning;
  data["raw"] = raw.dump(2);
  return std::make_shared<const base::Json>(std::move(data));
}

// Writes a number without needless zeros. 12.0 is whole and gives "12"; 12.5 becomes "12.500000",
// then "12.5". Six decimals are the limit, so 0.0000001 becomes "0.000000", then "0." and at last
// "0".
std::string decimal(double value) {
  // The size test comes with the whole-number test because converting a double beyond the range of
  // long long is undefined; below 1e15 the cast is exact.
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<DeepSeekEventStream> DeepSeekAgentPlugin::runCompletion_(const DeepSeekConfig& config,
                                                                         const std::string& role,
                                                                         base::Json messages,
                                                                         const base::Json& tools,
                                                                         bool reasoning) {
  // Counted first, as the next line moves the messages away and the request's summary still needs
  // their number.
  const std::size_t count = messages.size();
  // The JSON is shared and constant because the writer below outlives this call and is also used
  // from the log's worker thread.
  auto json = std::make_shared<const base::Json>(config.buildBody(std::move(messages), reasoning, tools));
  auto body = std::make_shared<const RequestBody>([json] { return base::writeCompactJson(*json); });
  return sendCompletion_(config, role, RequestSummary{count, tools.size(), reasoning}, std::move(body));
}

std::unique_ptr<DeepSeekEventStream> DeepSeekAgentPlugin::runHistoryCompletion_(
    const DeepSeekConfig& config, const std::vector<ChatMessage>& history, const base::Json& tools, bool reasoning) {
  // Only the messages new since the last request are written; the rest keep their text.
  auto head = std::make_shared<const base::Json>(config.buildBody(base::Json::array(), reasoning, tools));
  // The texts are taken here, while the history is at hand; the writer captures them and the head
  // by value and keeps no reference to the history. The head is a full body with an empty message
  // list, and writeRequestBody joins the two.
  auto body = std::make_shared<const RequestBody>(
      [head, texts = wireHistory_.texts(history)] { return writeRequestBody(*head, texts); });
  return sendCompletion_(config, "deepseek", RequestSummary{history.size(), tools.size(), reasoning}, std::move(body));
}

// Common end of both completion paths. It starts the request's log entry, sets up the client,
// opens the stream with the current cancel token and returns it wrapped, so that credits, the
// proxy handle and the response record are picked up as the caller reads. The body is shared
// between the log's worker and the client, which is why it is handed on as a pointer to const.
std::unique_ptr<DeepSeekEventStream> DeepSeekAgentPlugin::sendCompletion_(const DeepSeekConfig& config,
                                                                          const std::string& role,
                                                                          RequestSummary summary,
                                                                          std::shared_ptr<const RequestBody> body) {
  // The model depends on whether reasoning is on. It is worked out once so that the request and
  // response entries name the same one.
  const std::string model = config.modelFor(summary.reasoning);
  // The entry writes the whole history once more, indented: on a worker, as the response's is.
  base::Future<void> requestLogged = logRound_(
      "DeepSeek request · " + std::to_string(summary.messages) + " msgs · " + std::to_string(summary.tools) +
          " tools · thinking=" + (summary.reasoning ? "true" : "false"),
      [body, role, model] {
        base::Json data = base::Json::object();
        data["role"] = role;
        data["model"] = model;
        data["raw_in"] = base::parseJson(body->text()).dump(2);
        return std::make_shared<const base::Json>(std::move(data));
      },
      base::makeReadyFuture());
  DeepSeekClient::Options options;
  // Only the proxy mode gets the platform's token provider; in another mode the client is left
  // with its configuration alone.
  if (config.mode == DeepSeekBackendMode::proxy && platformTokenProvider_) {
    options.tokenProvider = platformTokenProvider_;
  }
  options.sessionId = activeSessionId_;
  options.project = ProjectIdentity::read(workingDir_.value_or(""));
  // One thread sends every completion's request: a long history's body never holds the loop.
  if (!completionsHttp_) completionsHttp_ = std::make_shared<base::OffLoopHttpClient>();
  options.http = completionsHttp_;
  auto client = std::make_unique<DeepSeekClient>(config, std::move(options));
  std::unique_ptr<DeepSeekCompletion> inner = client->streamBody(body, cancel_);
  // The stream can be read after the agent is gone, and the lambda holds a bare this, so the token
  // is tested before any member is used. LoggedCompletion hands the event on to the reader either
  // way.
  auto observer = [this, alive = alive_.token()](const DeepSeekStreamEvent& event) {
    if (alive.ended()) return;
    if (const auto* credits = std::get_if<CreditsEvent>(&event)) {
      log_("round", "credits · spent " + decimal(credits->creditsSpent) + " · balance " +
                        decimal(credits->creditsBalance));
      emitBilling_(credits->creditsBalance);
    } else if (const auto* handle = std::get_if<ProxyHandleEvent>(&event)) {
      // Kept for cancelMessage, which names this request to the proxy when it asks for a stop. A
      // later completion in the same turn overwrites it, and endTurn_ clears it.
      proxyHandle_ = std::make_pair(handle->proxyHost, handle->requestId);
      log_("round",
           "proxy request " + handle->requestId + (handle->proxyHost ? " on " + *handle->proxyHost : ""));
    }
  };
  // The stream can end after the agent has gone (it is let go of as the agent ends).
  auto finished = [this, alive = alive_.token(), role, model, requestLogged](ResponseRecord record) {
    if (alive.ended()) return;
    std::string message = "DeepSeek response · finish=" + record.finishReason;
    if (record.usage)
      message += " · cache " +
                 std::to_string(static_cast<long long>(std::lround(record.usage->cacheHitRate() * 100))) +
                 "%";
    // A long reply's text is written into the entry's JSON on a worker.
    base::detach(logRound_(std::move(message), [record = std::move(record), role, model] { return responseData(record, role, model); },
                           requestLogged));
  };
  return std::make_unique<LoggedCompletion>(std::move(client), std::move(inner), std::move(observer),
                                            std::move(finished));
}

// Writes one "round" entry whose data is costly to build. It waits for the entry named by before,
// has data run on a worker, and logs back on the loop. The data function must therefore own what
// it reads and leave the agent's members alone.
base::Future<void> DeepSeekAgentPlugin::logRound_(std::string message,
                                                 std::function<std::shared_ptr<const base::Json>()> data,
                                                 base::Future<void> before) {
  // Taken before the first wait, while the agent surely exists; after a wait, reading alive_
  // itself could already touch a destroyed object.
  const base::LifetimeToken alive = alive_.token();
  std::shared_ptr<const base::Json> built;
  try {
    co_await before;
    // On the loop's in-order worker, as the session writes are.
    base::Future<std::shared_ptr<const base::Json>> building =
        base::EventLoop::current().blockingWorkers().runInOrder<std::shared_ptr<const base::Json>>(std::move(data));
    built = co_await building;
  } catch (const std::exception&) {
    // The loop ended first: nobody reads the entry.
    co_return;
  }
  // Both waits are over here and the agent may have ended during either, so the token is asked
  // before log_, which is a member call.
  if (!alive.ended()) log_("round", message, AgentLogLevel::info, std::move(built));
}

namespace {

// Puts the finished call in place of its running block in the newest message that holds it.
template <class Finish>
void finishFrozenToolCall(std::vector<AgentChatMessagePtr>& messages, const std::string& callId,
                          Finish finish) {
  // Searches from the newest message back, since a call still running sits near the end. Messages
  // are shared and constant, so the block list is copied, the one block replaced and the message
  // swapped for a changed copy. It stops at the first match, so finish runs at most once; an
  // unknown id changes nothing.
  for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
    if (!(*message)->blocks) continue;
    std::vector<AgentMessageBlockPtr> blocks(*(*message)->blocks);
    for (AgentMessageBlockPtr& block : blocks) {
      auto call = std::dynamic_pointer_cast<const AgentToolUseBlock>(block);
      if (!call || call->toolUseId != callId) continue;
      block = finish(call);
      AgentChatMessage::Changes changes;
      changes.blocks = shareList(std::move(blocks));
      *message = (*message)->copyWith(std::move(changes));
      return;
    }
  }
}

}  // namespace

// One counter serves all prefixes, so ids differ even between kinds of message: a user message
// "u4" may be followed by the agent's "a5".
std::string DeepSeekAgentPlugin::nextMsgId_(const std::string& prefix) {
  return prefix + std::to_string(msgCounter_++);
}

// Begins a new reply: drops everything gathered for the one before and adds an empty streaming
// message as the last of messages_. From then on publishReply_ overwrites that last place.
void DeepSeekAgentPlugin::startAgentMessage_() {
  // A delayed publish left from the previous reply would otherwise fire into the new message.
  publishSoon_.cancel();
  thinkingBuffer_ = {};
  textBuffer_ = {};
  textSinceTool_ = {};
  replyBounded_ = false;
  replyRetryable_ = false;
  toolBlocks_.clear();
  textBeforeTool_.clear();
  currentAgentId_ = nextMsgId_("a");
  messages_.push_back(buildAgentMessage_(true));
  emit_();
}

// Keeps two views of the reply: textBuffer_ is all of it, textSinceTool_ just the part after the
// latest tool block. With "AB", a call, then "C", the first holds "ABC" and the second "C". All
// text for the reply has to come through here, or the message's text and its blocks drift apart.
void DeepSeekAgentPlugin::appendReplyText_(std::string_view text) {
  textBuffer_ += text;
  // Before the first call the two are one text and share its bytes.
  textSinceTool_ = textBeforeTool_.empty() ? textBuffer_ : textSinceTool_.appended(text);
}

// Stops a reply whose text and thinking together exceed the bound; a reply of exactly that size
// goes on. It is tested after a delta has been added, so the buffers can pass the bound by that
// delta and by the note.
void DeepSeekAgentPlugin::boundReply_() {
  if (replyBounded_ || textBuffer_.size() + thinkingBuffer_.size() <= kReplyBoundBytes) return;
  // Set before anything is stopped, so the note is added once and applyLoopEvent_ drops the deltas
  // that still come in. Tool results are not deltas and are still applied.
  replyBounded_ = true;
  appendReplyText_(deepSeekTexts(language_()).replyBoundNote);
  log_("turn", "reply stopped at its size bound of " + std::to_string(kReplyBoundBytes) + " bytes",
       AgentLogLevel::warning);
  if (cancel_) cancel_->cancel();
  if (loop_) loop_->stop();
}

// Single entry point for what the loop reports. The event first changes the buffers, tool blocks
// or usage; then the message is published, at once for anything but a delta, and with a short
// delay for deltas of a long reply.
void DeepSeekAgentPlugin::applyLoopEvent_(const LoopEvent& event) {
  const bool delta = std::holds_alternative<LoopTextDelta>(event) || std::holds_alternative<LoopThinkingDelta>(event);
  if (delta && replyBounded_) return;
  if (const auto* text = std::get_if<LoopTextDelta>(&event)) {
    appendReplyText_(text->text);
    setPhase_("Working…");
    boundReply_();
  } else if (const auto* thought = std::get_if<LoopThinkingDelta>(&event)) {
    thinkingBuffer_ += thought->text;
    setPhase_("Thinking…");
    boundReply_();
  } else if (const auto* use = std::get_if<LoopToolUse>(&event)) {
    const ToolCall& call = use->call;
    // These two names get no tool block, and the text is not split at them either, so the text
    // before and after forms one piece.
    if (call.name != "submit_plan" && call.name != "tovik_ask_user") {
      toolBlocks_.push_back(std::make_shared<const AgentToolUseBlock>(
          "tool-" + call.id, call.id, call.name,
          std::make_shared<const base::Json>(tryDecodeArgs(call.arguments)), AgentToolStatus::running));
      // Closes the text piece in front of this call. One piece is stored per block, even an empty
      // one, so that textBeforeTool_[i] belongs to toolBlocks_[i]. Two calls in a row store "" for
      // the second, which buildAgentMessage_ skips.
      textBeforeTool_.push_back(std::exchange(textSinceTool_, ReplyText()));
      setPhase_("Running " + call.name + "…");
    }
  } else if (const auto* result = std::get_if<LoopToolResult>(&event)) {
    auto found = std::find_if(toolBlocks_.begin(), toolBlocks_.end(),
                              [&](const auto& block) { return block->toolUseId == result->callId; });
    std::optional<std::string> picture;
    if (result->toolName == "tovik_look") picture = lastLookPicture_;
    // Cleared at any tool's result, so a picture cannot turn up later on a different call.
    lastLookPicture_.reset();
    // Moves the picture out, which is sound because it runs for one block at most: either the one
    // found here or the first match in the older messages.
    auto finish = [&](const std::shared_ptr<const AgentToolUseBlock>& block) {
      return block->copyWith(
          result->isError ? AgentToolStatus::error : AgentToolStatus::success,
          std::make_shared<const AgentToolResultBlock>("res-" + result->callId, result->content,
                                                       result->isError, std::nullopt, std::move(picture)));
    };
    if (found != toolBlocks_.end()) {
      *found = finish(*found);
    } else {
      // A card shown during the call froze the message that holds it.
      finishFrozenToolCall(messages_, result->callId, finish);
    }
  } else if (const auto* usage = std::get_if<LoopUsage>(&event)) {
    accumulateUsage_(usage->usage);
  } else if (const auto* done = std::get_if<LoopDone>(&event)) {
    if (done->exhausted) appendReplyText_(deepSeekTexts(language_()).stepLimitNote);
  }
  // A long reply is published once a frame, not once a delta: each publish builds the chat again.
  if (delta && textBuffer_.size() + thinkingBuffer_.size() > kCoalescedReplyBytes) {
    // An active timer is left running rather than restarted. Restarting it at each delta would put
    // the publish off for as long as deltas come faster than 16 ms.
    if (!publishSoon_.isActive())
      publishSoon_ = base::Timer(std::chrono::milliseconds(16), [this] { publishReply_(); });
    return;
  }
  publishReply_();
}

// Replaces the last message, so the reply being streamed must be the last one. Cancelling first
// means a publish caused by another event also covers the delayed one.
void DeepSeekAgentPlugin::publishReply_() {
  publishSoon_.cancel();
  if (!messages_.empty()) messages_.back() = buildAgentMessage_(true);
  emit_();
}

// Rebuilds the whole message from the buffers: thinking first, then each tool block after the text
// that came before it, then the text since the last call. The message's own text is the full
// reply, not one piece.
AgentChatMessagePtr DeepSeekAgentPlugin::buildAgentMessage_(bool streaming) const {
  const std::string id = currentAgentId_.value_or("");
  std::vector<AgentMessageBlockPtr> blocks;
  if (!thinkingBuffer_.empty())
    blocks.push_back(std::make_shared<const AgentThinkingBlock>(id + "-think", thinkingBuffer_, streaming));
  // The text in the pieces written between the calls; only the last piece may still grow.
  int pieces = 0;
  auto addText = [&](const ReplyText& piece, bool last) {
    if (piece.empty()) return;
    // Empty pieces take no number. For the message "a5" the pieces are "a5-text", "a5-text-1" and
    // so on; earlier pieces no longer change, so a block keeps its id from one rebuild to the
    // next.
    const std::string pieceId = id + "-text" + (pieces == 0 ? "" : "-" + std::to_string(pieces));
    blocks.push_back(std::make_shared<const AgentTextBlock>(pieceId, piece, streaming && last));
    ++pieces;
  };
  for (std::size_t i = 0; i < toolBlocks_.size(); ++i) {
    if (i < textBeforeTool_.size()) addText(textBeforeTool_[i], false);
    blocks.push_back(toolBlocks_[i]);
  }
  addText(textSinceTool_, true);
  AgentChatMessage::Options options;
  options.blocks = shareList(std::move(blocks));
  if (!thinkingBuffer_.empty()) options.thinkingText = thinkingBuffer_;
  if (config_) options.agentModel = config_->chat_model;
  // A retry is offered only on the finished message, even if the flag was set while it still
  // streamed.
  options.retryable = replyRetryable_ && !streaming;
  return std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, textBuffer_,
                                                  std::move(options));
}

// Collects the tools offered for a turn: those provided, without the vision tools, then load_skill
// if there are skills, and the look tool in every case. A provider that returns something other
// than an array counts as having no tools.
base::Json DeepSeekAgentPlugin::toolDefinitions(bool home) const {
  base::Json definitions = base::Json::array();
  const base::Json provided = toolDefinitionsProvider_ ? toolDefinitionsProvider_() : base::Json::array();
  if (provided.is_array()) {
    for (const base::Json& entry : provided) {
      base::Json definition = normalizeDeepSeekTool(entry);
      if (!isVisionTool(deepSeekToolName(definition))) definitions.push_back(std::move(definition));
    }
  }
  if (!skills_.empty()) definitions.push_back(loadSkillToolDefinition());
  definitions.push_back(lookToolDefinition());
  if (home) {
    // In home mode a provided tovik_ask_user gives way to the agent's own definition, so the name
    // is not offered twice.
    base::Json kept = base::Json::array();
    for (base::Json& definition : definitions) {
      if (deepSeekToolName(definition) != "tovik_ask_user") kept.push_back(std::move(definition));
    }
    definitions = std::move(kept);
    definitions.push_back(askUserToolDefinition());
  }
  sortToolDefinitions(definitions);
  return definitions;
}

// Runs one call and reports refusals and bad arguments as error outcomes, which the model can
// read, instead of throwing. The name and arguments are taken by value because they must live in
// the coroutine's frame across the waits.
base::Future<ToolOutcome> DeepSeekAgentPlugin::executeTool_(std::string name, std::string argumentsJson) {
  // Leaving these tools out of the definitions does not stop a model from naming one, so the call
  // is refused here too.
  if (isVisionTool(name))
    co_return ToolOutcome{name + " is unavailable (vision is disabled for this backend).", true};
  if (name == "tovik_look") {
    const base::Json arguments = tryDecodeArgs(argumentsJson);
    // The fallback applies when the key is missing or not a string. An empty "source" stays empty
    // and does not become "preview".
    const auto text = [&arguments](const char* key, const char* fallback) {
      auto found = arguments.find(key);
      return white_space::trimmed(found != arguments.end() && found->is_string() ? found->get<std::string>()
                                                                                 : fallback);
    };
    co_return co_await look_(text("question", ""), text("source", "preview"));
  }
  if (name == "load_skill") {
    const base::Json arguments = tryDecodeArgs(argumentsJson);
    const auto text = [&arguments](const char* key) -> std::optional<std::string> {
      auto found = arguments.find(key);
      if (found == arguments.end() || !found->is_string()) return std::nullopt;
      return found->get<std::string>();
    };
    // "force" concerns experts, which this back end has none of.
    const SkillPayload payload = renderSkillPayload(skills_, text("skill").value_or(""), text("reference"),
                                                    servedSkills_, text("section"));
    co_return ToolOutcome{payload.text, payload.isError};
  }
  if (!toolInvoker_) co_return ToolOutcome{"No tool executor is wired for this backend.", true};
  base::Json arguments = base::Json::object();
  if (!white_space::isBlank(argumentsJson)) {
    // Stricter than tryDecodeArgs: text that does not parse goes back as an error. Valid JSON of
    // another type, such as "[1]", still reaches the invoker as an empty object, and so does blank
    // text.
    std::optional<base::Json> parsed = base::tryParseJson(argumentsJson);
    if (!parsed) co_return ToolOutcome{"Arguments are not valid JSON: " + argumentsJson, true};
    if (parsed->is_object()) arguments = std::move(*parsed);
  }
  const base::LifetimeToken alive = alive_.token();
  base::Future<AgentToolInvocationResult> invoked = toolInvoker_(name, arguments);
  const AgentToolInvocationResult result = co_await invoked;
  // The agent may have ended while the tool ran. The result is a local and can still be returned,
  // but the handoff members below must not be touched.
  if (alive.ended()) co_return ToolOutcome{result.text, result.isError};
  // When creating the project failed there is nothing to hand over to: the target is dropped, and
  // whoever waits on the completer is told false instead of being left waiting.
  if (name == "tovik_create_project" && result.isError) {
    handoffTarget_.reset();
    if (handoffCompleter_) {
      handoffCompleter_->setValue(false);
      handoffCompleter_.reset();
    }
  }
  co_return ToolOutcome{result.text, result.isError};
}

}  // namespace tovik::agents
