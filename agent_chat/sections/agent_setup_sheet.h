#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor_ui/l10n/editor_localizations.h"

namespace quillon {
class Element;
}

namespace tovik::agent_chat {

// What the set-up dialog offers: the coding agent's state and install guide, and the HTTP agent
// on the user's own API key.
struct AgentSetupOffer {
  // The coding agent's program was found and answers.
  bool codingAgentReady = false;
  // The coding agent's install guide; none: no link.
  std::optional<std::string> guideAddress;
  // Stores the HTTP agent's API key and has it take the key at once; none: no key is taken.
  std::function<void(const std::string& key)> storeHttpKey;
  // Makes the HTTP agent the chat's back end, after a non-empty key was stored.
  std::function<void()> useHttpAgent;
};

// The agent set-up dialog over the chat; completes when it closes.
base::Future<void> showAgentSetup(const quillon::Element& context, AgentSetupOffer offer,
                                  std::shared_ptr<const editor_ui::EditorLocalizations> texts);

}  // namespace tovik::agent_chat
