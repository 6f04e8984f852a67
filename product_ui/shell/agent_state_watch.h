#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "agents/interface/agent_log_entry.h"
#include "base/async/stream_subscription.h"

namespace tovik::agents {
class AgentInterface;
}
namespace tovik::platform {
class AuthCubit;
struct AccountState;
}  // namespace tovik::platform

namespace tovik::product_ui {

// What the product window tells of the agent in use, the same on every surface.
enum class ShownAgentState { offline, loading, ready, notSetUp };

// No back end is offline; an agent on the account's credits is not set up while nobody is
// signed in, whatever its model says.
ShownAgentState shownAgentState(std::optional<agents::AgentModelStatus> status, bool spendsCredits,
                                const platform::AccountState& account);
// "offline", "loading", "ready", "error": the names the interface documents read.
const char* shownAgentStateName(ShownAgentState state);

// Follows the first agent back end (looked up when the watch is made) and the account, and
// calls `changed` after either moved. One per surface that shows the agent's state.
class AgentStateWatch {
 public:
  AgentStateWatch(platform::AuthCubit* auth, std::function<void()> changed);
  ShownAgentState state() const;

 private:
  std::shared_ptr<agents::AgentInterface> agent_;
  platform::AuthCubit* auth_;
  base::StreamSubscription statuses_, accounts_;
};

}  // namespace tovik::product_ui
