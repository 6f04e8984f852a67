/*
 * Carries out the tool calls the model makes during a turn and posts their results back through
 * the transport. Ordinary tools go to toolInvoker_, while ask_user and submit_plan show a card and
 * suspend on a promise until the person acts. The public answer methods complete that promise, and
 * abandonPendingClarification completes it with an empty answer so the waiting coroutine can
 * finish. Each handler takes the session id and stop token at its start, because the members may
 * change while it waits. After posting, a stopped turn returns without setting a new phase.
 */
#include "agents/interface/agent_message_block.h"
#include "agents/interface/cancel_token.h"
#include "agents/interface/json_text_form.h"
#include "agents/local/http_narve_transport.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// Sent to the model as an error result when no tool invoker is set.
constexpr const char* kNoInvoker = "Tool execution is unavailable in the editor.";

// A null token counts as not stopped, which covers a call handled while no turn token was set.
bool stoppedTurn(const std::shared_ptr<const CancelToken>& stop) { return stop && stop->cancelled(); }

std::string textForm(const base::Json& value) {
  // Strings are returned as they are, without the quotes and escapes that JSON text would have.
  if (value.is_string()) return value.get<std::string>();
  return jsonTextForm(value);
}

// A member's text form; empty when missing or null.
std::string memberText(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return "";
  return textForm(*found);
}

}  // namespace

// Decodes the call and routes it by name. A payload that does not parse, or is not an object, is
// logged and the returned future is already complete, so the turn goes on to its next event.
base::Future<void> TovikLocalAgentPlugin::handleToolCall(std::string payload,
                                                         std::shared_ptr<HttpNarveTransport> transport) {
  std::optional<base::Json> decoded;
  std::string failure;
  try {
    decoded = base::parseJson(payload);
    if (!decoded->is_object()) throw std::runtime_error("not a JSON object");
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    writeLog(AgentLogLevel::error, "tool", "bad tool_call payload: " + failure);
    return base::makeReadyFuture();
  }
  const std::string id = memberText(*decoded, "id");
  const std::string name = memberText(*decoded, "name");
  base::Json args = base::Json::object();
  // Missing and null args both become an empty object. Any other non-object throws out of this
  // function directly, since it is not a coroutine, and the catch in runTurn ends the turn's loop
  // with that message.
  if (const auto found = decoded->find("args"); found != decoded->end() && !found->is_null()) {
    if (!found->is_object()) throw std::runtime_error("tool_call args is not an object");
    args = *found;
  }
  // These two names are answered by the person, so they never reach runTool.
  if (name == "ask_user") {
    writeLog(AgentLogLevel::info, "tool", "ask_user " + clipLocalText(base::writeCompactJson(args), 120));
    return handleAskUser(id, std::move(args), std::move(transport));
  }
  if (name == "submit_plan") {
    writeLog(AgentLogLevel::info, "tool", "submit_plan " + clipLocalText(base::writeCompactJson(args), 120));
    return handleSubmitPlan(id, std::move(args), std::move(transport));
  }
  return runTool(id, name, std::move(args), std::move(transport));
}

base::Future<void> TovikLocalAgentPlugin::runTool(std::string id, std::string name, base::Json args,
                                                  std::shared_ptr<HttpNarveTransport> transport) {
  // Keeps the plugin alive across the awaits below, even if its owner lets go of it meanwhile.
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  // Taken now because turnStop_ is cleared at the end of the turn and replaced by the next one;
  // this call must go on asking about its own turn.
  const std::shared_ptr<const CancelToken> stop = turnStop_;
  // The result has to go to the session that made the call, though the person may switch
  // conversations while the tool runs.
  const std::string session = sessionId_;
  (void)chat();
  // Holds the chat that gets the tool block, so the result can be put there after the wait even if
  // turnChat_ has been reset.
  ChatPtr target = turnChat_ ? turnChat_ : chats_[displayedId_];
  writeLog(AgentLogLevel::info, "tool",
           "call " + name + " " + clipLocalText(base::writeCompactJson(args), 120),
           std::make_shared<const base::Json>(base::Json{{"name", name}, {"args", args}}));
  // Must come before the block is added: making a new message clears the tools list.
  ensureActiveMessage();
  setPlainPhase("tool: " + name);
  const std::string blockId = nextId("tool");
  auto input = std::make_shared<const base::Json>(args);
  auto running =
      std::make_shared<const AgentToolUseBlock>(blockId, id, name, input, AgentToolStatus::running);
  chat().tools.push_back(running);
  renderActiveMessage();
  // Starts as an error, so a missing invoker still yields a result to post.
  AgentToolInvocationResult result{kNoInvoker, true};
  if (toolInvoker_) {
    try {
      result = co_await toolInvoker_(name, args);
    } catch (const std::exception& error) {
      // A throwing tool becomes an error result, so the model hears of the failure and the turn
      // continues.
      result = {std::string("tool error: ") + error.what(), true};
    }
  }
  writeLog(result.isError ? AgentLogLevel::warning : AgentLogLevel::debug, "tool",
           "result " + name + " " + (result.isError ? "ERROR " : "") + clipLocalText(result.text, 120));
  // Every call is answered, a stopped turn's too; but its chip shows the stop and no phase follows.
  co_await transport->postToolResult(id, result.isError, result.text, session);
  if (stoppedTurn(stop)) co_return;
  if (target) {
    // Finds the block by pointer, not by id. If the list was cleared for a new message, or the
    // block was already replaced by its stopped form, nothing matches and the late result
    // overwrites nothing.
    for (auto& tool : target->tools) {
      if (tool != running) continue;
      tool = running->copyWith(
          result.isError ? AgentToolStatus::error : AgentToolStatus::success,
          std::make_shared<const AgentToolResultBlock>(blockId + "_res", result.text, result.isError));
    }
  }
  setWorkingPhase("Thinking");
  renderActiveMessage();
}

// Shows the question as a card, waits for the answer, then posts it as the tool's result. An
// abandoned question takes the same path with an empty answer, so the model's call is still
// answered.
base::Future<void> TovikLocalAgentPlugin::handleAskUser(std::string id, base::Json args,
                                                        std::shared_ptr<HttpNarveTransport> transport) {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  const std::shared_ptr<const CancelToken> stop = turnStop_;
  std::string question = memberText(args, "question");
  // Both keys are accepted; "prompt" is read only when "question" is missing, null or empty.
  if (question.empty()) question = memberText(args, "prompt");
  question = std::string(base::trim(question));
  std::vector<std::string> options;
  if (const auto found = args.find("options"); found != args.end() && !found->is_null()) {
    if (!found->is_array()) throw std::runtime_error("ask_user options is not a list");
    for (const base::Json& option : *found) {
      // Options need not be strings: each is turned to text and trimmed, and blank ones are
      // dropped.
      std::string text(base::trim(textForm(option)));
      if (!text.empty()) options.push_back(std::move(text));
    }
  }
  // Only a JSON true counts, not the string "true", and at least one option must have survived the
  // trimming.
  const bool multiSelect =
      args.value("multiSelect", base::Json(false)) == base::Json(true) && !options.empty();
  const std::string session = sessionId_;
  // Ends the current agent message, so that what the model says after the answer starts a new one
  // below the card.
  chat().activeMessageId.reset();
  const std::string messageId = appendClarificationMessage(
      question.empty() ? "Please clarify" : question,
      options.empty() ? std::vector<std::string>{"Type something."} : options, multiSelect);
  auto pending = std::make_shared<base::Promise<std::string>>();
  // The promise is shared between this coroutine and the member through which the answer methods
  // find it.
  pendingQuestion_ = pending;
  setIdlePhase();
  std::string answer;
  try {
    answer = co_await pending->future();
  } catch (...) {
    // The comparison keeps this cleanup from removing a newer question that has taken the member's
    // place.
    if (pendingQuestion_ == pending) pendingQuestion_.reset();
    throw;
  }
  if (pendingQuestion_ == pending) pendingQuestion_.reset();
  // The answer also appears as the person's own message; an abandoned or blank one adds none, but
  // the card is locked in either case.
  if (!base::trim(answer).empty()) appendUserMessage(answer);
  lockClarificationMessage(messageId, answer);
  co_await transport->postToolResult(id, false, answer, session);
  if (stoppedTurn(stop)) co_return;
  setWorkingPhase("Thinking");
}

base::Future<void> TovikLocalAgentPlugin::handleSubmitPlan(std::string id, base::Json args,
                                                           std::shared_ptr<HttpNarveTransport> transport) {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  const std::shared_ptr<const CancelToken> stop = turnStop_;
  const std::string plan(base::trim(memberText(args, "plan")));
  const std::string name = memberText(args, "name");
  const std::string templateName = memberText(args, "template");
  const std::string session = sessionId_;
  // With a project open there is nothing to create, so the plan is turned down with an error
  // result that tells the model to implement it, and no card is shown.
  if (hasOpenProject()) {
    co_await transport->postToolResult(id, true,
                                       "No plan approval inside an open project — the plan is yours to keep. "
                                       "Write it down if it helps you, then "
                                       "implement it with the file tools.",
                                       session);
    setWorkingPhase("Thinking");
    co_return;
  }
  chat().activeMessageId.reset();
  const AgentPlanProposal proposal{plan, true, std::nullopt};
  const std::string messageId = appendPlanMessage(proposal);
  auto pending = std::make_shared<base::Promise<PlanDecision>>();
  pendingPlan_ = pending;
  setIdlePhase();
  PlanDecision decision;
  try {
    // Resumes on approval, on feedback, or on abandonment, which arrives as a decision that is not
    // approved and has no text.
    decision = co_await pending->future();
  } catch (...) {
    if (pendingPlan_ == pending) pendingPlan_.reset();
    throw;
  }
  if (pendingPlan_ == pending) pendingPlan_.reset();
  updatePlanMessage(messageId, proposal.copyWith(decision.approved ? "approved" : "refined"));
  std::string output;
  // Stays true for a refined plan and a missing invoker; only the result of the create tool can
  // clear it.
  bool isError = true;
  if (decision.approved) {
    output = kNoInvoker;
    if (toolInvoker_) {
      // Name and template are passed on only when the model gave them, so the tool sees absent
      // members instead of empty strings. The plan is always included.
      base::Json createArgs = base::Json::object();
      if (!name.empty()) createArgs["name"] = name;
      if (!templateName.empty()) createArgs["template"] = templateName;
      createArgs["plan"] = plan;
      const AgentToolInvocationResult result = co_await toolInvoker_("tovik_create_project", createArgs);
      output = result.text;
      isError = result.isError;
    }
  } else {
    // The feedback is worked into the result text: "add a map" gives "User wants to refine the
    // plan: add a map. Keep planning together; …". Without feedback the colon part is left out.
    const std::string refinement(base::trim(decision.text));
    if (!refinement.empty()) appendUserMessage(refinement);
    output = "User wants to refine the plan" + (refinement.empty() ? "" : ": " + refinement) +
             ". Keep planning together; do not submit again until they approve.";
  }
  co_await transport->postToolResult(id, isError, output, session);
  if (stoppedTurn(stop)) co_return;
  setWorkingPhase("Thinking");
}

// Returns whether the text was taken as an answer; on false the caller must handle it in another
// way. The isCompleted test keeps a second answer from setting the same promise twice.
bool TovikLocalAgentPlugin::resolveClarification(const std::string& text) {
  if (!pendingQuestion_ || pendingQuestion_->isCompleted()) return false;
  pendingQuestion_->setValue(text);
  return true;
}

void TovikLocalAgentPlugin::abandonPendingClarification() {
  // The promise is taken out of the member before it is completed, so code resumed by setValue
  // finds no question pending.
  if (std::shared_ptr<base::Promise<std::string>> question = std::move(pendingQuestion_)) {
    pendingQuestion_.reset();
    if (!question->isCompleted()) question->setValue("");
  }
  if (std::shared_ptr<base::Promise<PlanDecision>> plan = std::move(pendingPlan_)) {
    pendingPlan_.reset();
    if (!plan->isCompleted()) plan->setValue(PlanDecision{false, ""});
  }
}

// A pick made when no question waits is sent as an ordinary message.
base::Future<void> TovikLocalAgentPlugin::answerPickerText(const std::string& text) {
  if (resolveClarification(text)) return base::makeReadyFuture();
  return sendMessage(text);
}

base::Future<void> TovikLocalAgentPlugin::answerPickerMultiSelect(const std::vector<std::string>& options) {
  std::string joined;
  // Several picks are joined into one answer: "Red" and "Blue" become "Red, Blue".
  for (std::size_t i = 0; i < options.size(); ++i) joined += (i > 0 ? ", " : "") + options[i];
  if (resolveClarification(joined)) return base::makeReadyFuture();
  return AgentInterface::answerPickerMultiSelect(options);
}

base::Future<void> TovikLocalAgentPlugin::approvePlan() {
  if (pendingPlan_ && !pendingPlan_->isCompleted()) pendingPlan_->setValue(PlanDecision{true, ""});
  return base::makeReadyFuture();
}

// Completes the waiting plan as not approved and carries the feedback along. Without a waiting
// plan the call does nothing.
base::Future<void> TovikLocalAgentPlugin::refinePlan(const std::string& feedback) {
  if (pendingPlan_ && !pendingPlan_->isCompleted()) pendingPlan_->setValue(PlanDecision{false, feedback});
  return base::makeReadyFuture();
}

base::Future<void> TovikLocalAgentPlugin::cancelMessage() {
  std::shared_ptr<TovikLocalAgentPlugin> self = shared_from_this();
  // The turn ends now, whatever it awaits and whether or not the server heeds the cancel below.
  if (turnStop_) turnStop_->cancel();
  // Comes after the token is cancelled, so a handler woken by this already sees its turn as
  // stopped and sets no "Thinking" phase.
  abandonPendingClarification();
  // Set only while runTurn is reading; runTurn owns the stream, and this pointer merely lets a
  // cancel reach it.
  if (liveStream_) liveStream_->stop();
  std::shared_ptr<HttpNarveTransport> transport = transport_;
  if (!transport) co_return;
  try {
    co_await transport->cancel(sessionId_);
  } catch (const std::exception&) {
    // A cancel that does not arrive changes nothing: the server ends the task in its own time.
  }
}

std::string TovikLocalAgentPlugin::appendClarificationMessage(const std::string& question,
                                                              std::vector<std::string> options,
                                                              bool multiSelect) {
  const std::string id = nextId("q");
  AgentChatMessage::Options details;
  details.clarificationOptions = shareList(std::move(options));
  details.clarificationMultiSelect = multiSelect;
  chat().messages.push_back(
      std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, question, details));
  emitMessages();
  return id;
}

void TovikLocalAgentPlugin::lockClarificationMessage(const std::string& id, const std::string& answer) {
  for (AgentChatMessagePtr& message : chat().messages) {
    if (message->id != id) continue;
    AgentChatMessage::Changes changes;
    // Recorded even when empty, so an abandoned question is marked as answered too.
    changes.clarificationAnswer = answer;
    message = message->copyWith(std::move(changes));
  }
  emitMessages();
}

void TovikLocalAgentPlugin::appendUserMessage(const std::string& text) {
  chat().messages.push_back(
      std::make_shared<const AgentChatMessage>(nextId("u"), AgentMessageRole::user, text));
  emitMessages();
}

std::string TovikLocalAgentPlugin::appendPlanMessage(const AgentPlanProposal& proposal) {
  const std::string id = nextId("p");
  AgentChatMessage::Options details;
  details.planProposal = std::make_shared<const AgentPlanProposal>(proposal);
  chat().messages.push_back(
      std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, "", details));
  emitMessages();
  return id;
}

// Builds a new message with the same id, so the card keeps its place in the list while its state
// changes.
void TovikLocalAgentPlugin::updatePlanMessage(const std::string& id, const AgentPlanProposal& proposal) {
  AgentChatMessage::Options details;
  details.planProposal = std::make_shared<const AgentPlanProposal>(proposal);
  replaceMessage(id, std::make_shared<const AgentChatMessage>(id, AgentMessageRole::agent, "", details));
  emitMessages();
}

}  // namespace tovik::agents
