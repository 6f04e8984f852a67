// One conversation turn of the HTTP agent: context, history, the loop, failure notes and the end
// of the turn.

#include "agents/interface/cancel_token.h"
#include "agents/interface/stopped_tool_calls.h"
#include "agents/http/dangling_tool_calls.h"
#include "agents/http/deep_seek_agent_loop.h"
#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/white_space.h"
#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_errors.h"
#include "agents/http/deep_seek_system_prompt.h"
#include "agents/http/deep_seek_texts.h"
#include "agents/http/editor_context_text.h"
#include "base/async/exception_text.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// Takes a send from its arrival to the end of its turn, one turn at a time. runTurn_ first offers
// the text to a waiting question; otherwise it queues for the turn, and runHeldTurn_ prepares the
// history, starts the reply and runs the loop, whose events go to applyLoopEvent_. Failures become
// text in the reply, and endTurn_ then closes the message, saves and applies a postponed project
// switch before the turn passes on. cancelMessage works beside a running turn through cancel_,
// loop_ and proxyHandle_, which are set for that turn and cleared at its end.
constexpr const char* kNotConfigured = "DeepSeek is not configured. Add an app_token to ~/.tovik/deepseek.json.";
constexpr const char* kWorking = "Working…";

// Counts what persistedCount_ is measured against: the history without its system messages.
std::size_t nonSystemCount(const std::vector<ChatMessage>& history) {
  std::size_t count = 0;
  for (const ChatMessage& message : history) count += std::holds_alternative<SystemMessage>(message) ? 0 : 1;
  return count;
}

}  // namespace

base::Future<void> DeepSeekAgentPlugin::sendMessage(const std::string& text,
                                                    const std::optional<AgentMessageContext>& context) {
  return runTurn_(text, context, TurnOrigin::chat, std::nullopt);
}

// Gives the turn at once if it is free, otherwise a future that releaseTurn_ fulfils in order of
// arrival. With sends A, B and C, A gets a ready future and B and C queue; A's release wakes B,
// and B's wakes C. Each acquire needs exactly one release.
base::Future<void> DeepSeekAgentPlugin::acquireTurn_() {
  if (!turnHeld_) {
    turnHeld_ = true;
    return base::makeReadyFuture();
  }
  turnWaiters_.emplace_back();
  return turnWaiters_.back().future();
}

void DeepSeekAgentPlugin::releaseTurn_() {
  if (turnWaiters_.empty()) {
    turnHeld_ = false;
    return;
  }
  // The turn passes straight to the next send, so no other send can slip in before it resumes.
  base::Promise<void> next = std::move(turnWaiters_.front());
  // Taken off the queue before it is fulfilled, so the queue is already right if the waiter runs
  // at once. turnHeld_ stays true throughout.
  turnWaiters_.pop_front();
  next.setValue();
}

base::Future<void> DeepSeekAgentPlugin::runTurn_(std::string message,
                                                 std::optional<AgentMessageContext> context,
                                                 TurnOrigin origin, std::optional<std::string> note) {
  const std::string answer = white_space::trimmed(message);
  // An answer must not queue: the turn that asked still holds the turn and is waiting for this
  // very text. Blank text is never taken as an answer.
  if (!answer.empty() && resolveQuestion_(answer)) {
    if (note && !note->empty()) appendSystem_("sys", *note);
    co_return;
  }
  // Done before waiting, since a turn left with an open question would keep this send queued
  // behind it.
  abandonPendingQuestion_();
  // A send that answers no question waits here for every turn before it.
  co_await acquireTurn_();
  // The exception is kept and thrown again after releaseTurn_, so a failed turn still lets the
  // next one start.
  std::exception_ptr failure;
  try {
    base::Future<void> turn = runHeldTurn_(std::move(message), std::move(context), origin, std::move(note));
    co_await turn;
  } catch (...) {
    failure = std::current_exception();
  }
  releaseTurn_();
  if (failure) std::rethrow_exception(failure);
}

base::Future<void> DeepSeekAgentPlugin::runHeldTurn_(std::string message,
                                                     std::optional<AgentMessageContext> context,
                                                     TurnOrigin origin, std::optional<std::string> note) {
  // The note goes in only now: placed while another turn streamed, it would split that turn's message.
  if (note && !note->empty()) appendSystem_("sys", *note);
  co_await ensureRunning();
  // Returns before a reply is started, so there is no message to close and endTurn_ is not needed;
  // runTurn_ still releases the turn.
  if (!configured_()) {
    appendSystem_("s", kNotConfigured);
    co_return;
  }
  // A copy, so the loop's limits and its completions keep the same settings throughout the turn,
  // whatever happens to config_ during the waits.
  const DeepSeekConfig config = *config_;
  // Has to come before seeding, because the system prompt reads locale_. Once there is a history,
  // a new locale no longer changes that prompt here.
  if (context && context->locale) locale_ = context->locale;
  seedHistoryIfEmpty_();
  repairDanglingToolCalls_();
  ensureSession_();
  std::string prompt = message;
  if (context && context->isNotEmpty()) {
    std::optional<std::string> rendered = renderEditorContext(*context);
    // The editor context is added only when it differs from the last one sent, so repeated sends
    // from an unchanged editor do not repeat it. It goes into the prompt alone; the chat shows the
    // bare message.
    if (rendered && rendered != lastContext_) {
      lastContext_ = rendered;
      prompt = message + "\n\n" + kEditorContextMarker + "\n" + *rendered;
    }
  }
  if (origin == TurnOrigin::chat) {
    AgentChatMessage::Options options;
    options.attachments =
        shareList(context && context->attachments ? *context->attachments : std::vector<AttachmentRef>{});
    messages_.push_back(
        std::make_shared<const AgentChatMessage>(nextMsgId_("u"), AgentMessageRole::user, message, options));
  }
  // Replaces the pending paths just when this message brings attachments; a message without them
  // leaves the earlier list in place.
  if (context && context->attachments && !context->attachments->empty()) {
    pendingAttachments_.clear();
    for (const AttachmentRef& attachment : *context->attachments) pendingAttachments_.push_back(attachment.path);
  }
  emit_();
  // Marks where this turn's replies begin, after the user's message and before the first agent
  // message. stopRunningToolCalls_ starts from it, as one turn can leave several messages.
  turnMessagesFrom_ = messages_.size();
  startAgentMessage_();
  setPhase_(kWorking);
  // A fresh token for the turn, so an earlier Stop does not carry over. It has to exist before the
  // loop runs, because sendCompletion_ passes cancel_ to each request.
  cancel_ = std::make_shared<CancelToken>();

  const bool home = isHomeMode_();
  DeepSeekAgentLoop::Setup setup;
  setup.historyCompletions = [this, config](const std::vector<ChatMessage>& history, const base::Json& tools,
                                            bool reasoning) {
    return runHistoryCompletion_(config, history, tools, reasoning);
  };
  setup.executor = [this](const std::string& name, const std::string& arguments) {
    return executeTool_(name, arguments);
  };
  setup.tools = std::make_shared<const base::Json>(toolDefinitions(home));
  setup.reasoningEnabled = reasoningDefault_ || home;
  setup.autoEscalate = config.auto_escalate_reasoning;
  setup.stepCeiling = config.max_steps;
  if (home) setup.askUserGate = [this](const std::vector<AskQuestion>& questions) { return askUserGate_(questions); };
  setup.history = history_;
  DeepSeekAgentLoop loop(std::move(setup));
  // Points into this coroutine's frame and is valid only until it is cleared below. Nothing may
  // leave the function in between, which is why the turn's exceptions are caught.
  loop_ = &loop;
  const std::shared_ptr<const CancelToken> stopped = cancel_;
  std::exception_ptr failure;
  try {
    base::Future<void> turn = loop.runTurn(prompt, [this](const LoopEvent& event) { applyLoopEvent_(event); });
    co_await turn;
    if (billing_ && billing_->issue) emitBilling_(std::nullopt, true);
  } catch (...) {
    failure = std::current_exception();
  }
  loop_ = nullptr;
  // What fails after Stop or the reply's bound (the dropped answer, its cut body) is the stop's
  // own doing: the reply says nothing of it.
  if (failure && stopped->cancelled()) {
    log_("turn", "after the stop: " + base::exceptionText(failure), AgentLogLevel::info);
  } else if (failure) {
    noteTurnFailure_(failure);
  }
  // Runs after failures too, and after the note is written, so that the final message includes it.
  // It stands outside the handler because co_await is not allowed inside a catch block.
  co_await endTurn_();
}

// Turns the error into log entries and text at the end of the reply. It does not publish; endTurn_
// does that with the final message. Only a broken stream marks the reply as retryable, and only
// the two billing kinds of API error also report a billing issue.
void DeepSeekAgentPlugin::noteTurnFailure_(std::exception_ptr error) {
  const TurnLanguage language = language_();
  const DeepSeekTexts& texts = deepSeekTexts(language);
  try {
    std::rethrow_exception(error);
  } catch (const DeepSeekNotSignedInException&) {
    log_("error", "DeepSeek turn needs a TOVIK session", AgentLogLevel::error);
    appendReplyText_(texts.signInNote);
  } catch (const DeepSeekStreamException& failure) {
    log_("error", std::string("DeepSeek turn failed: ") + failure.what(), AgentLogLevel::error,
         std::make_shared<const base::Json>(base::Json{{"stack", base::exceptionText(error)}}));
    appendReplyText_("\n\n_" + failure.userMessage(language) + "_");
    replyRetryable_ = true;
  } catch (const DeepSeekApiException& failure) {
    log_("error", std::string("DeepSeek turn failed: ") + failure.what(), AgentLogLevel::error,
         std::make_shared<const base::Json>(base::Json{{"stack", base::exceptionText(error)}}));
    appendReplyText_("\n\n_" + failure.userMessage(language) + "_");
    if (failure.kind == DeepSeekErrorKind::outOfBalance)
      emitBilling_(failure.balance, false, AgentBillingIssue::outOfCredits);
    else if (failure.kind == DeepSeekErrorKind::billingUnavailable)
      emitBilling_(failure.balance, false, AgentBillingIssue::unavailable);
  } catch (...) {
    const std::string text = base::exceptionText(error);
    log_("error", "DeepSeek turn failed: " + text, AgentLogLevel::error,
         std::make_shared<const base::Json>(base::Json{{"stack", base::exceptionText(error)}}));
    appendReplyText_(texts.errorNoteBefore + text + "_");
  }
}

// Closes the turn while it is still held. The delayed publish is cancelled first, as it would show
// the finished message as streaming again. Running calls are stopped before the message is built,
// because buildAgentMessage_ copies toolBlocks_ as they stand.
base::Future<void> DeepSeekAgentPlugin::endTurn_() {
  publishSoon_.cancel();
  cancel_ = nullptr;
  proxyHandle_.reset();
  stopRunningToolCalls_();
  if (!messages_.empty()) messages_.back() = buildAgentMessage_(false);
  emit_();
  setPhase_(std::nullopt);
  ++turns_;
  emitLimits_();
  // A failed save is logged and no more, so the steps after it, a waiting project switch among
  // them, still take place.
  try {
    persistNewMessages_();
  } catch (const std::exception& error) {
    log_("session", std::string("session save failed: ") + error.what(), AgentLogLevel::warning);
  }
  noteTurnInList_();
  if (pendingSwitch_) {
    // Copied and cleared before the wait, so the switch is applied once. The turn is not released
    // until it is done, so a queued send starts after the switch.
    const auto [folder, handoff] = *pendingSwitch_;
    pendingSwitch_.reset();
    co_await applyProjectSwitch_(folder, handoff);
  }
}

// A call can only still run at its turn's end when Stop (or the reply's bound) ended the turn
// while it ran: its late result is dropped, so it would spin forever.
void DeepSeekAgentPlugin::stopRunningToolCalls_() {
  const bool russian = language_() == TurnLanguage::russian;
  for (auto& call : toolBlocks_) {
    if (toolCallInProgress(*call)) call = stoppedToolCall(*call, russian);
  }
  // The start is limited to the list's size in case the list has become shorter since the turn
  // began. These are messages frozen by a card during the turn, whose blocks are no longer reached
  // through toolBlocks_.
  for (std::size_t i = std::min(turnMessagesFrom_, messages_.size()); i < messages_.size(); ++i) {
    AgentChatMessagePtr& message = messages_[i];
    if (!message->blocks) continue;
    std::optional<std::vector<AgentMessageBlockPtr>> blocks = withToolCallsStopped(*message->blocks, russian);
    if (!blocks) continue;
    AgentChatMessage::Changes changes;
    changes.blocks = shareList(std::move(*blocks));
    message = message->copyWith(std::move(changes));
  }
}

void DeepSeekAgentPlugin::appendSystem_(const std::string& prefix, const std::string& text) {
  messages_.push_back(std::make_shared<const AgentChatMessage>(nextMsgId_(prefix), AgentMessageRole::system, text));
  emit_();
}

std::string DeepSeekAgentPlugin::systemPrompt_() const {
  SystemPromptInputs inputs;
  inputs.bounded = config_ && config_->bounded_prompt;
  inputs.terse = config_ && config_->terse_prompt;
  inputs.home = isHomeMode_();
  inputs.language = locale_;
  inputs.vocabulary = defaultVocabularyLoader(workingDir_);
  inputs.skillIndex = renderSkillIndex(skills_);
  return buildDeepSeekSystemPrompt(inputs);
}

void DeepSeekAgentPlugin::seedHistoryIfEmpty_() {
  if (!history_->empty()) return;
  // Loaded before the prompt is built, since systemPrompt_ lists skills_; toolDefinitions and
  // load_skill use the same list afterwards.
  skills_ = defaultSkillsLoader(workingDir_);
  history_->push_back(SystemMessage{systemPrompt_()});
  log_("setup", "Seeded system prompt · " + std::to_string(skills_.size()) + " skills · home=" + std::string(isHomeMode_() ? "true" : "false") +
                    " · root=" + workingDir_.value_or(""));
}

void DeepSeekAgentPlugin::repairDanglingToolCalls_() {
  std::optional<std::vector<ChatMessage>> repaired = repairDanglingToolCalls(*history_);
  if (!repaired) return;
  *history_ = std::move(*repaired);
  // The repair can shorten the history. If 12 messages were saved and 10 non-system ones remain,
  // the count drops to 10 and does not point past the end.
  persistedCount_ = std::min(persistedCount_, nonSystemCount(*history_));
}

// The text goes to the model but gets no user message in the chat; the note, if given, is what the
// chat shows of it.
base::Future<void> DeepSeekAgentPlugin::sendSystemTurn(const std::string& text,
                                                       const std::optional<std::string>& note) {
  return runTurn_(text, std::nullopt, TurnOrigin::system, note);
}

// Stops the turn locally first, without waiting, then asks the proxy to stop its side if a handle
// is known. The turn itself ends in runHeldTurn_, which sees the cancelled token and treats the
// resulting failure as the stop's own.
base::Future<void> DeepSeekAgentPlugin::cancelMessage() {
  if (cancel_) {
    cancel_->cancel();
    if (loop_) loop_->stop();
  }
  abandonPendingQuestion_();
  std::optional<std::pair<std::optional<std::string>, std::string>> handle = std::move(proxyHandle_);
  // Moving from an optional leaves it engaged, so it is cleared explicitly. Done before the first
  // wait, this keeps a second Stop from sending the same request id again.
  proxyHandle_.reset();
  if (!handle) co_return;
  std::optional<std::string> token;
  if (platformTokenProvider_) token = co_await platformTokenProvider_(std::nullopt);
  if (!config_ || !token) co_return;
  const auto [host, requestId] = *handle;
  const std::optional<std::string> session = activeSessionId_;
  DeepSeekClient client(*config_);
  const CancelOutcome outcome = co_await client.cancelRequest(*token, requestId, session);
  auto data = std::make_shared<const base::Json>(
      base::Json{{"requestId", requestId}, {"proxyHost", host.value_or("-")}, {"sessionId", session.value_or("-")}});
  // Status 200 with a count of 0 means the proxy accepted the request but had no stream to stop,
  // which is logged as information; another status is logged as a warning with its detail.
  if (outcome.status == 200 && outcome.stopped < 1) {
    log_("cancel", "останавливать было нечего", AgentLogLevel::info, data);
  } else if (outcome.status == 200) {
    log_("cancel", "прокси остановил " + std::to_string(outcome.stopped) + " стрим(ов)", AgentLogLevel::info, data);
  } else {
    log_("cancel", "отмена отклонена (" + std::to_string(outcome.status) + "): " + outcome.detail.value_or(""),
         AgentLogLevel::warning, data);
  }
}

}  // namespace tovik::agents
