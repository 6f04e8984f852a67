#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/stream_subscription.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

class HomeSessionStore;

// What the studio tells the person when the agent has finished a home conversation's turn.
struct AgentFinishNotice {
  std::string id;
  std::string title;
  std::string body;
  std::string action;

  bool operator==(const AgentFinishNotice&) const = default;
};

// Follows the agent's phase. When a turn ends (busy, then idle) in a home conversation, its
// session is touched and takes the agent's newest reply, and unless the home screen shows it the
// person gets a notice that leads back to it.
class AgentPhaseWatch {
 public:
  struct Wiring {
    std::function<HomeSessionStore&()> sessions;
    // The home conversation's session id, none without one.
    std::function<std::optional<std::string>()> homeSessionId;
    std::function<bool()> homeVisible;
    // Whether the studio speaks Russian.
    std::function<bool()> russianTexts;
    std::function<void(const AgentFinishNotice&)> post;
  };

  explicit AgentPhaseWatch(Wiring wiring);

  // Follows this agent's phases from now on, in place of any earlier one.
  void watch(const std::shared_ptr<agents::AgentInterface>& agent);
  bool agentBusy() const { return agentBusy_; }
  bool watching() const { return subscription_.isActive(); }

 private:
  void onPhase(const std::optional<std::string>& phase);
  void finishHomeTurn(const std::string& sessionId);

  Wiring wiring_;
  std::weak_ptr<agents::AgentInterface> agent_;
  bool agentBusy_ = false;
  base::StreamSubscription subscription_;
};

}  // namespace tovik::editor
