#pragma once

// Agent requests that change what the person works on or touch a remote (creating, opening or
// downloading a project; pushing, pulling or cloning) wait for the person's answer on a card in
// the chat. The agent is told at once that nothing has happened yet; the deferred action runs
// only when the card is approved, and a refusal or a failure reaches the agent as a message of
// its own. A shell command's card is awaited instead: its answer is the tool call's. One card at
// a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agent_tools/studio/studio_reply.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {
struct AgentProjectConsent;
}

namespace tovik::editor {

enum class ProjectConsentAct { create, open, download, push, pull, clone, shell };

// The person's answer to a shell command's card; `unasked` when no card could be shown.
enum class ShellConsent { once, always, declined, unasked };

std::string projectConsentActName(ProjectConsentAct act);

// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class ProjectConsentGate {
 public:
  struct Hooks {
    // Sends the text to the agent as a turn of its own.
    std::function<void(const std::string& text)> deliverOutcome;
    // Shows the card in the chat; false when no chat is attached.
    std::function<bool(const agents::AgentProjectConsent& card)> showCard;
    std::function<void(const std::string& id, bool approved)> lockCard;
  };
  using Action = std::function<base::Future<void>()>;

  explicit ProjectConsentGate(Hooks hooks);

  // The card shown (its text tells the agent to wait), or why none could be.
  agent_tools::ConsentCard askForCard(ProjectConsentAct act, const std::string& path, Action action,
                                      std::optional<std::string> name = std::nullopt,
                                      std::optional<std::string> templateName = std::nullopt);
  // The same as the calling tool's map: pending with the card shown, or an error map.
  base::Json ask(ProjectConsentAct act, const std::string& path, Action action,
                 std::optional<std::string> name = std::nullopt,
                 std::optional<std::string> templateName = std::nullopt);
  // A card naming the command and its folder; answered once the person decides.
  base::Future<ShellConsent> askToRunShell(const std::string& folder, const std::string& command);
  // Runs or drops the pending card's action; an answer to another card is ignored.
  base::Future<void> decide(std::string id, bool approved);
  // "Always allow this command in this project" on a shell command's card.
  void decideAlways(const std::string& id);
  // Locks the pending card as declined without telling the agent.
  void abandon();

  [[nodiscard]] std::optional<std::string> pendingId() const;

 private:
  struct Pending {
    std::string id;
    ProjectConsentAct act;
    std::string path;
    Action action;
    std::shared_ptr<base::Promise<ShellConsent>> shellAnswer;
  };

  // The shell card's answer, its card locked; false when the pending card is another.
  bool answerShell_(const std::string& id, ShellConsent answer);

  Hooks hooks_;
  std::optional<Pending> pending_;
};

}  // namespace tovik::editor
