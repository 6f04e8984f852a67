#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::agent_chat {

// The home screen's choice of agent back end: the registered router's back ends, nothing when it
// has fewer than two (or the agent is no router). A choice is logged, remembered in the user's
// back-end file and switches the router.
class HomeBackendPicker : public quillon::StatefulView {
 public:
  HomeBackendPicker() = default;
  // The agent and the back-end file; no agent: no picker; no file: the user's file.
  std::function<std::shared_ptr<agents::AgentInterface>()> agent;
  std::string storePath;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
