/*
 * Holds at most one consent card and whatever waits behind it: a deferred action, or a promise for
 * a shell command's answer. A request shows its card through a hook and records it as pending only
 * once that succeeded. An answer is matched by card id, clears the pending slot, locks the card,
 * and then fulfils the promise or handles the action. The slot is emptied before anything else
 * runs, so code woken by an answer can ask for another card.
 */
#include "editor/services/project_consent_gate.h"

#include <exception>
#include <utility>

#include "agents/interface/agent_cards.h"
#include "base/async/exception_text.h"
#include "base/json/json.h"
#include "editor/services/project_consent_prompts.h"

namespace tovik::editor {
namespace {

// Worded to stand after "confirm" and before the path, hence the "into": clone with "/w/demo"
// reads "confirm cloning into `/w/demo`".
const char* actPhrase(ProjectConsentAct act) {
  switch (act) {
    case ProjectConsentAct::create:
      return "creating";
    case ProjectConsentAct::open:
      return "opening";
    case ProjectConsentAct::download:
      return "downloading";
    case ProjectConsentAct::push:
      return "pushing";
    case ProjectConsentAct::pull:
      return "pulling into";
    case ProjectConsentAct::clone:
      return "cloning into";
    case ProjectConsentAct::shell:
      return "running a command in";
  }
  return "";
}

}  // namespace

// These short names go onto the card as its act; the phrases above are for the agent's text.
std::string projectConsentActName(ProjectConsentAct act) {
  switch (act) {
    case ProjectConsentAct::create:
      return "create";
    case ProjectConsentAct::open:
      return "open";
    case ProjectConsentAct::download:
      return "download";
    case ProjectConsentAct::push:
      return "push";
    case ProjectConsentAct::pull:
      return "pull";
    case ProjectConsentAct::clone:
      return "clone";
    case ProjectConsentAct::shell:
      return "shell";
  }
  return "";
}

ProjectConsentGate::ProjectConsentGate(Hooks hooks) : hooks_(std::move(hooks)) {}

base::Json ProjectConsentGate::ask(ProjectConsentAct act, const std::string& path, Action action,
                                   std::optional<std::string> name, std::optional<std::string> templateName) {
  const agent_tools::ConsentCard card =
      askForCard(act, path, std::move(action), std::move(name), std::move(templateName));
  // The variant holds either an error or the text of a shown card, so once the error is ruled out
  // std::get cannot throw.
  if (const agent_tools::StudioError* error = std::get_if<agent_tools::StudioError>(&card))
    return {{"error", error->message}};
  return {{"asked", true}, {"consent", "pending"}, {"text", std::get<agent_tools::ConsentAsked>(card).text}};
}

agent_tools::ConsentCard ProjectConsentGate::askForCard(ProjectConsentAct act, const std::string& path,
                                                        Action action, std::optional<std::string> name,
                                                        std::optional<std::string> templateName) {
  using agent_tools::StudioError;
  // A second request is refused, not queued, so the waiting action is never replaced by a newer
  // one.
  if (pending_)
    return StudioError{"A consent card is already on screen — the person has not answered it yet."};
  agents::AgentProjectConsent card;
  card.id = agents::AgentProjectConsent::newId();
  card.act = projectConsentActName(act);
  card.path = path;
  card.name = std::move(name);
  card.templateName = std::move(templateName);
  // A missing hook counts the same as one that answers false. Nothing is pending yet, so a failed
  // attempt leaves the gate free.
  if (!hooks_.showCard || !hooks_.showCard(card))
    return StudioError{"No chat is attached, so there is nobody to ask. Say what you need instead."};
  // The null promise marks this as a card with an action; answerShell_ tells the two kinds apart
  // by it.
  pending_ = Pending{card.id, act, path, std::move(action), nullptr};
  return agent_tools::ConsentAsked{
      std::string("NOTHING HAS HAPPENED YET. On screen: a card asking the person to confirm ") +
      actPhrase(act) + " `" + path +
      "`. The card names you and says what is being asked, so ADD NO TEXT after this call — a line "
      "like \"confirm it above\" only repeats what they are already looking at. Do NOT tell them it "
      "is done — it is not. END YOUR TURN NOW: say nothing further and start nothing that depends "
      "on the answer. Their decision arrives as their next message."};
}

base::Future<ShellConsent> ProjectConsentGate::askToRunShell(const std::string& folder,
                                                             const std::string& command) {
  // Answers at once instead of waiting, so the caller can tell "could not ask" from a refusal.
  if (pending_) return base::makeReadyFuture(ShellConsent::unasked);
  agents::AgentProjectConsent card;
  card.id = agents::AgentProjectConsent::newId();
  card.act = projectConsentActName(ProjectConsentAct::shell);
  card.path = folder;
  card.command = command;
  if (!hooks_.showCard || !hooks_.showCard(card)) return base::makeReadyFuture(ShellConsent::unasked);
  // Shared because Pending holds the promise while the caller holds its future; the pending card
  // keeps it alive until an answer comes.
  auto answer = std::make_shared<base::Promise<ShellConsent>>();
  pending_ = Pending{card.id, ProjectConsentAct::shell, folder, {}, answer};
  return answer->future();
}

bool ProjectConsentGate::answerShell_(const std::string& id, ShellConsent answer) {
  if (!pending_ || pending_->id != id || !pending_->shellAnswer) return false;
  // `id` may refer to the string inside pending_, as it does when called from abandon(), so it
  // must not be read from here on; card.id is the one to use.
  Pending card = std::move(*pending_);
  pending_.reset();
  // Both "once" and "always" lock the card as approved; only "declined" locks it as refused.
  if (hooks_.lockCard) hooks_.lockCard(card.id, answer != ShellConsent::declined);
  card.shellAnswer->setValue(answer);
  return true;
}

// For a card that is not a shell command's this does nothing: the card stays pending and the
// result is dropped.
void ProjectConsentGate::decideAlways(const std::string& id) { (void)answerShell_(id, ShellConsent::always); }

base::Future<void> ProjectConsentGate::decide(std::string id, bool approved) {
  // Shell cards are settled here, with approval meaning this one run. False may also mean a stale
  // id, so the next line tests the id again.
  if (answerShell_(id, approved ? ShellConsent::once : ShellConsent::declined)) co_return;
  if (!pending_ || pending_->id != id) co_return;
  // Cleared first, so the action itself may ask again.
  Pending card = std::move(*pending_);
  pending_.reset();
  if (hooks_.lockCard) hooks_.lockCard(card.id, approved);
  if (!approved) {
    if (hooks_.deliverOutcome) hooks_.deliverOutcome(projectConsentDeclinedPrompt(card.act, card.path));
    co_return;
  }
  std::optional<std::string> failure;
  try {
    if (card.action) {
      // `card` lives in this coroutine's frame, so the action and what it captured stay alive
      // until its future is done. The catch covers a throw from the call and one from the awaited
      // future.
      base::Future<void> done = card.action();
      co_await done;
    }
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  // Success sends nothing from here; only a failure is reported to the agent.
  if (failure && hooks_.deliverOutcome)
    hooks_.deliverOutcome(projectConsentFailedPrompt(card.act, card.path, *failure));
}

void ProjectConsentGate::abandon() {
  if (!pending_) return;
  // A shell command's caller is still waiting for its future, so it gets "declined" instead of
  // being left without an answer.
  if (answerShell_(pending_->id, ShellConsent::declined)) return;
  // Copied before the reset, which destroys the string the hook still needs.
  const std::string id = pending_->id;
  pending_.reset();
  if (hooks_.lockCard) hooks_.lockCard(id, false);
}

std::optional<std::string> ProjectConsentGate::pendingId() const {
  if (!pending_) return std::nullopt;
  return pending_->id;
}

}  // namespace tovik::editor
