#pragma once

#include <functional>
#include <string>

#include "agents/interface/agent_cards.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// Confirm or cancel a project action the agent asked for; locked once the decision is recorded.
class ProjectConsentCard : public quillon::StatelessView {
 public:
  ProjectConsentCard(agents::AgentProjectConsent consent,
                     std::function<void(const std::string&, bool)> onDecide, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), consent(std::move(consent)), onDecide(std::move(onDecide)) {}
  agents::AgentProjectConsent consent;
  std::function<void(const std::string& id, bool approved)> onDecide;
  std::function<void(const std::string& id)> onAllowAlways;
  quillon::ViewRef build(quillon::BuildContext& context) const override;

 private:
  quillon::ViewRef buildShell_(quillon::BuildContext& context) const;
};

}  // namespace tovik::agent_chat
