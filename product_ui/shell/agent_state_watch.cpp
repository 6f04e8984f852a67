/*
 * Reduces the model status, the use of platform credits and the account to one of four shown
 * states. The watch supplies live inputs to that pure function: its subscriptions only signal that
 * something moved, and state() reads agent and account afresh on each call.
 */
#include "product_ui/shell/agent_state_watch.h"

#include "agents/interface/agent_interface.h"
#include "app/plugins/plugin_manager.h"
#include "platform/client/account_model/auth_cubit.h"

namespace tovik::product_ui {

ShownAgentState shownAgentState(std::optional<agents::AgentModelStatus> status, bool spendsCredits,
                                const platform::AccountState& account) {
  if (!status) return ShownAgentState::offline;
  // An expired session passes as signed in, so an agent on credits stays ready through it.
  const bool signedIn = account.status == platform::AccountStatus::signedIn ||
                        account.status == platform::AccountStatus::needsReauth;
  switch (*status) {
    case agents::AgentModelStatus::ready:
      // A ready model that spends credits is notSetUp for a guest; one that does not is ready for
      // anyone.
      return spendsCredits && !signedIn ? ShownAgentState::notSetUp : ShownAgentState::ready;
    case agents::AgentModelStatus::error:
      return ShownAgentState::notSetUp;
    default:
      return ShownAgentState::loading;
  }
}

const char* shownAgentStateName(ShownAgentState state) {
  switch (state) {
    case ShownAgentState::offline:
      return "offline";
    case ShownAgentState::loading:
      return "loading";
    case ShownAgentState::ready:
      return "ready";
    case ShownAgentState::notSetUp:
      // The name differs from the enumerator: documents see "error" for notSetUp.
      return "error";
  }
  return "offline";
}

AgentStateWatch::AgentStateWatch(platform::AuthCubit* auth, std::function<void()> changed)
    : agent_(app::PluginManager::instance().getFirst<agents::AgentInterface>()), auth_(auth) {
  // Without a callback nothing is subscribed, yet state() still works.
  if (!changed) return;
  if (agent_)
    statuses_ = agent_->modelStatusStream().listen([changed](const agents::AgentModelStatus&) { changed(); });
  if (auth_) accounts_ = auth_->states().listen([changed](const platform::AccountState&) { changed(); });
}

ShownAgentState AgentStateWatch::state() const {
  const std::optional<agents::AgentModelStatus> status =
      agent_ ? std::optional(agent_->modelStatus()) : std::nullopt;
  return shownAgentState(status, agent_ && agent_->spendsPlatformCredits(),
                         auth_ ? auth_->state() : platform::AccountState{});
}

}  // namespace tovik::product_ui
