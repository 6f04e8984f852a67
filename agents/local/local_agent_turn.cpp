/*
 * Runs one turn of the local agent, from the person's text to the end of the model's event stream.
 * sendMessage first offers the text to a waiting question or plan, and only otherwise starts
 * runTurn. That makes sure the server runs, sends the request and passes events one at a time to
 * handleEvent, which updates the active message, the phase line or a tool call. turnChat_,
 * turnStop_ and liveStream_ describe the turn in progress and are cleared as it ends. Stopping,
 * stream errors and an oversized reply all lead to the same closing steps.
 */
#include "agents/interface/active_file_provider.h"
#include "agents/interface/agent_message_block.h"
#include "agents/interface/cancel_token.h"
#include "agents/interface/stopped_tool_calls.h"
#include "agents/interface/reply_bound.h"
#include "agents/local/http_narve_transport.h"
#include "agents/local/llm_gitignore.h"
#include "agents/local/local_agent_texts.h"
#include "agents/local/narve_context.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// These roles plan instead of doing the work; handleRound uses this to decide whose name the
// message shows.
bool isPlannerRole(const std::string& role) {
  return role == "orchestrator" || role == "home" || role == "planner" || role == "brain";
}

// A folder of nothing but whitespace counts as none.
std::optional<std::string> trimmedFolder(const std::optional<std::string>& folder) {
  if (!folder) return std::nullopt;
  const std::string_view trimmed = base::trim(*folder);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// Takes the path of the first image among the attachments; further images are not put in the
// request's image field.
std::optional<std::string> imageOf(const std::optional<AgentMessageContext>& context) {
  if (!context || !context->attachments) return std::nullopt;
  for (const AttachmentRef& attachment : *context->attachments) {
    if (attachment.isImage()) return attachment.path;
  }
  return std::nullopt;
}

}  // namespace

// Asks the disk at each call, so the answer turns true as soon as a project.json appears in the
// working folder, without any notice to the plugin.
bool TovikLocalAgentPlugin::hasOpenProject() const {
  const std::optional<std::string> folder = trimmedFolder(workingFolder_);
  return folder && base::isFile(*folder + "/project.json");
}

// A brandkit workspace wins over the folder. Otherwise the mode is "app" when the folder holds a
// project.json and "home" when it does not or no folder is set.
std::string TovikLocalAgentPlugin::modeFor(const std::optional<AgentMessageContext>& context) const {
  if (context && context->workspace && context->workspace->kind == "brandkit") return "brandkit";
  if (!trimmedFolder(workingFolder_)) return "home";
  return hasOpenProject() ? "app" : "home";
}

std::optional<std::string> TovikLocalAgentPlugin::sessionsDir() {
  if (!trimmedFolder(workingFolder_)) return std::nullopt;
  const std::string folder = *workingFolder_;
  if (lastGitignoreFolder_ != folder) {
    // Remembered before the attempt, so a failed update is logged once and not tried again at each
    // turn; it is tried anew when the folder changes. A failure does not withhold the sessions
    // folder.
    lastGitignoreFolder_ = folder;
    try {
      ensureLlmGitignored(folder);
    } catch (const std::exception& error) {
      writeLog(AgentLogLevel::warning, "session", std::string("gitignore update skipped: ") + error.what());
    }
  }
  return folder + "/.tovik/llm/sessions";
}

base::Future<void> TovikLocalAgentPlugin::sendMessage(const std::string& text,
                                                      const std::optional<AgentMessageContext>& context) {
  const std::string trimmed(base::trim(text));
  // Blank text cannot answer a question or refine a plan; it falls through, abandons whatever
  // waits and starts a turn.
  if (!trimmed.empty()) {
    if (resolveClarification(trimmed)) return base::makeReadyFuture();
    if (pendingPlan_) return refinePlan(trimmed);
  }
  abandonPendingClarification();
  return runTurn(text, context);
}

// The arguments are taken by value because the coroutine goes on after the caller's own strings
// may be gone.
base::Future<void> TovikLocalAgentPlugin::runTurn(std::string text,
                                                  std::optional<AgentMessageContext> context) {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  co_await ensureRunning();
  std::shared_ptr<HttpNarveTransport> transport = transport_;
  if (!transport) {
    writeLog(AgentLogLevel::error, "send", "No transport — narve not running");
    co_return;
  }
  writeLog(AgentLogLevel::info, "turn",
           "START session=" + sessionId_ + " \"" + clipLocalText(text, 120) + "\"");
  // The turn is tied to the chat of sessionId_, not the displayed one, and holds it by shared
  // pointer, so a later switch does not redirect it.
  ChatPtr& slot = chats_[sessionId_];
  if (!slot) slot = std::make_shared<SessionChat>();
  turnChat_ = slot;
  AgentChatMessage::Options options;
  options.attachments =
      shareList(context && context->attachments ? *context->attachments : std::vector<AttachmentRef>{});
  turnChat_->messages.push_back(
      std::make_shared<const AgentChatMessage>(nextId("u"), AgentMessageRole::user, text, options));
  if (contentProvider_) {
    if (const std::optional<std::pair<std::string, std::string>> active = contentProvider_->activeFile())
      writeLog(AgentLogLevel::debug, "context", "active file " + active->first);
  }
  NarveTaskRequest request;
  request.image = imageOf(context);
  // Without an active message the first event that needs one makes a new one, and until then
  // replyBytes reports 0 instead of the last turn's size.
  turnChat_->activeMessageId.reset();
  startTurnPhase();
  request.context = buildNarveContext(context);
  request.locale = context && context->locale ? *context->locale : "en";
  request.mode = modeFor(context);
  request.question = text;
  request.session = sessionId_;
  request.sessionsDir = sessionsDir();
  std::string failure;
  std::optional<NarveStreamLimitError::Kind> limitBroken;
  turnChat_->retryable = false;
  // The local copy lets the end of this turn recognise its own token.
  const auto stop = std::make_shared<CancelToken>();
  turnStop_ = stop;
  try {
    std::unique_ptr<NarveTaskStream> stream = transport->taskStream(request);
    // A plain pointer to a stream owned by this block, so it is cleared on the way out and before
    // the stream is stopped below.
    liveStream_ = stream.get();
    while (std::optional<NarveEvent> event = co_await stream->next()) {
      // The handler's empty result is mapped to true so that it can be told from a cancel, which
      // yields an empty optional and ends the loop without waiting for the handler.
      const std::optional<bool> handled =
          co_await untilCancelled(handleEvent(*event, transport).then([] { return true; }), stop);
      if (!handled) break;
      // Checked after each event, so the event that crosses the bound is still kept in the
      // message. The server's task is cancelled without waiting, and the throw leads to the
      // handler below.
      if (replyBytes() > kReplyBoundBytes) {
        liveStream_ = nullptr;
        stream->stop();
        (void)cancelTask(transport, sessionId_);
        throw NarveStreamLimitError(NarveStreamLimitError::Kind::replyBound, "the reply passed its size bound");
      }
    }
    liveStream_ = nullptr;
  } catch (const NarveStreamLimitError& error) {
    liveStream_ = nullptr;
    failure = error.what();
    limitBroken = error.kind;
  } catch (const std::exception& error) {
    liveStream_ = nullptr;
    failure = error.what();
    if (failure.empty()) failure = "unknown error";
  }
  if (!failure.empty()) writeLog(AgentLogLevel::error, "turn", "stream error: " + failure);
  if (limitBroken && turnChat_) {
    // Said in the chat, not only in the log: the reply stopped for a reason the person should know.
    ensureActiveMessage();
    // Appended, so what came before stays.
    ReplyText& answer = chat().answer;
    answer += (answer.empty() ? "" : "\n\n") + localStreamLimitText(*limitBroken, request.locale);
    // Retry is offered only when the server sent something that is not text.
    chat().retryable = *limitBroken == NarveStreamLimitError::Kind::notText;
    renderActiveMessage();
  }
  // Must run while turnChat_ and its active message are still set, because the render it triggers
  // goes through both.
  if (turnChat_) stopToolCallsInProgress(*turnChat_, request.locale);
  // Clears the member only if it still holds this turn's token, and leaves a newer turn's alone.
  if (turnStop_ == stop) turnStop_.reset();
  writeLog(AgentLogLevel::info, "turn", "END");
  endTurnPhase();
  if (turnChat_) turnChat_->activeMessageId.reset();
  turnChat_.reset();
}

void TovikLocalAgentPlugin::stopToolCallsInProgress(SessionChat& target, const std::string& locale) {
  bool changed = false;
  for (auto& tool : target.tools) {
    if (!toolCallInProgress(*tool)) continue;
    // Swaps the block for its stopped form, so a result that arrives later no longer finds the
    // running block it looks for.
    tool = stoppedToolCall(*tool, locale.rfind("ru", 0) == 0);
    changed = true;
  }
  if (changed) renderActiveMessage();
}

std::size_t TovikLocalAgentPlugin::replyBytes() {
  // Until this turn's message is made, what the fields hold is the last turn's.
  const SessionChat& target = chat();
  if (!target.activeMessageId) return 0;
  // Counts bytes of thinking and answer together; tool blocks are not included.
  return target.thinking.size() + target.answer.size();
}

// Started without being awaited, so errors are swallowed here and both arguments are held by
// value.
base::Future<void> TovikLocalAgentPlugin::cancelTask(std::shared_ptr<HttpNarveTransport> transport,
                                                     std::string session) {
  try {
    co_await transport->cancel(session);
  } catch (const std::exception&) {
    // The stream is dropped already; the server ends the task in its own time.
  }
}

// Only a tool call may leave the returned future unfinished, which holds back the next event until
// the tool or person has answered. The other events are done on return, and an unknown name is
// ignored.
base::Future<void> TovikLocalAgentPlugin::handleEvent(const NarveEvent& event,
                                                      std::shared_ptr<HttpNarveTransport> transport) {
  if (event.name == "status" || event.name == "steer") {
    setWorkingPhase(event.data);
  } else if (event.name == "round") {
    handleRound(event.data);
  } else if (event.name == "tool_call") {
    return handleToolCall(event.data, std::move(transport));
  } else if (event.name == "done") {
    ensureActiveMessage();
    // The final event carries the whole answer, so it replaces the text instead of adding to it.
    chat().answer = event.data;
    writeLog(AgentLogLevel::info, "done", clipLocalText(event.data, 160),
             std::make_shared<const base::Json>(base::Json{{"answer", event.data}}));
    renderActiveMessage();
  }
  return base::makeReadyFuture();
}

void TovikLocalAgentPlugin::handleRound(const std::string& data) {
  ensureActiveMessage();
  SessionChat& target = chat();
  const std::optional<NarveStep> step = NarveStep::tryParse(data);
  if (!step) {
    // Data that is not a step is shown as plain thinking text, one line per event.
    if (!target.thinking.empty()) target.thinking += "\n";
    target.thinking += data;
    writeLog(AgentLogLevel::debug, "round", clipLocalText(data, 160));
    renderActiveMessage();
    return;
  }
  // Totals are raised before the phase is set, so the line rendered next already shows this step's
  // tokens.
  turnOutTokens_ += step->outTokens;
  turnMs_ += step->ms;
  setWorkingPhase("Thinking");
  const std::string thinking(base::trim(step->thinking));
  // A step may repeat the thinking that already ends the text; adding it again would show it
  // twice.
  if (!thinking.empty() && !target.thinking.view().ends_with(thinking)) {
    if (!target.thinking.empty()) target.thinking += "\n\n";
    target.thinking += thinking;
  }
  base::Json details = {{"round", step->round}, {"action", step->action}, {"role", step->role},
                        {"model", step->model}, {"input", step->input},   {"output", step->output}};
  // The optional texts are logged only when present, which keeps empty members out of the entry.
  if (!step->thinking.empty()) details["thinking"] = step->thinking;
  if (!step->rawIn.empty()) details["raw_in"] = step->rawIn;
  if (!step->raw.empty()) details["raw"] = step->raw;
  details["ms"] = step->ms;
  details["prompt_tokens"] = step->promptTokens;
  details["tokens"] = step->outTokens;
  writeLog(AgentLogLevel::debug, "round",
           std::to_string(step->round) + " " + step->action + " " + step->role + "/" + step->model + " [↑" +
               std::to_string(step->promptTokens) + " ↓" + std::to_string(step->outTokens) + "] → " +
               clipLocalText(step->output, 120),
           std::make_shared<const base::Json>(std::move(details)));
  if (!step->role.empty()) {
    // A planner role fills an empty label but does not replace one already set, while any other
    // role does. Steps by "planner", "coder" and "brain" leave the message labelled "coder". The
    // model changes together with the role, so the pair stays matched.
    if (!(target.role && isPlannerRole(step->role))) {
      target.role = step->role;
      target.model = step->model;
    }
  }
  renderActiveMessage();
}

}  // namespace tovik::agents
