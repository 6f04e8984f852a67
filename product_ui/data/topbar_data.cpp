#include <algorithm>
#include <chrono>

#include "agents/interface/agent_interface.h"
#include "app/plugins/plugin_manager.h"
#include "platform/client/account_model/auth_cubit.h"
#include "base/async/stream_subscription.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/notifications_controller.h"

namespace tovik::product_ui {
namespace {

using platform::AccountStatus;

language::TovikValue accountMap(const platform::AccountState& state) {
  const bool known = state.status == AccountStatus::signedIn || state.status == AccountStatus::needsReauth;
  const std::string email = state.email.value_or("");
  const char* status = state.status == AccountStatus::needsReauth ? "expired"
                       : state.offline                            ? "offline"
                       : state.status == AccountStatus::signedIn  ? "online"
                                                                  : "guest";
  return productRow({{"name", known ? email : std::string()},
                     {"email", email},
                     {"initials", known ? accountInitials(email) : std::string("?")},
                     {"status", status},
                     {"signedIn", known},
                     {"needsReauth", state.status == AccountStatus::needsReauth}});
}

// "offline" with no agent back end, else the kept model status.
std::string modelStatusText(const std::optional<agents::AgentModelStatus>& status) {
  if (!status) return "offline";
  switch (*status) {
    case agents::AgentModelStatus::ready:
      return "ready";
    case agents::AgentModelStatus::error:
      return "error";
    default:
      return "loading";
  }
}

std::string shownModelStatus(const std::string& status, bool spendsCredits, const platform::AccountState& account) {
  const bool signedIn = account.status == AccountStatus::signedIn || account.status == AccountStatus::needsReauth;
  return status == "ready" && spendsCredits && !signedIn ? "error" : status;
}

std::int64_t minutesBetween(std::chrono::system_clock::time_point then,
                            std::chrono::system_clock::time_point now) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - then).count();
  return std::clamp<std::int64_t>(minutes, 0, std::int64_t{1} << 30);
}

// The status the top bar shows: an agent on the account's credits cannot answer anyone signed out.
using TopbarValues =
    std::function<std::vector<language::TovikValue>(const std::string& modelStatus, bool spendsCredits)>;

// One top bar element: the first agent back end, looked up when the element starts, whose model
// status it keeps and follows through the back end's stream.
class TopbarSession final : public ProductDataSession, public std::enable_shared_from_this<TopbarSession> {
 public:
  explicit TopbarSession(TopbarValues publish)
      : publish_(std::move(publish)), agent_(app::PluginManager::instance().getFirst<agents::AgentInterface>()) {
    if (agent_) status_ = agent_->modelStatus();
  }

  void start(std::function<void()> changed) override {
    if (!agent_) return;
    std::weak_ptr<TopbarSession> weak = weak_from_this();
    changes_ = agent_->modelStatusStream().listen([weak, changed](const agents::AgentModelStatus& status) {
      std::shared_ptr<TopbarSession> self = weak.lock();
      if (!self) return;
      self->status_ = status;
      changed();
    });
  }

  std::vector<language::TovikValue> values(const ProductDataInputs&) override {
    return publish_(modelStatusText(status_), agent_ && agent_->spendsPlatformCredits());
  }

 private:
  TopbarValues publish_;
  std::shared_ptr<agents::AgentInterface> agent_;
  std::optional<agents::AgentModelStatus> status_;
  base::StreamSubscription changes_;
};

}  // namespace

ProductDataDefinition topbarDataDefinition(AiShellController& controller, platform::AuthCubit& auth,
                                           AuthStateNotifier& states,
                                           NotificationsController& notifications) {
  ProductDataDefinition definition;
  definition.name = "TopbarData";
  definition.summary = "Publishes the account, the AI model, the notifications and the theme of the top bar.";
  definition.outputs = {"user",   "accounts",  "modelStatus", "unread",       "count",
                        "isDark", "themeMode", "themes",      "notifications"};
  definition.sources = [&controller, &states, &notifications] {
    return std::vector<quillon::Listenable*>{&controller, &notifications, &states};
  };
  TopbarValues publish = [&controller, &auth, &notifications](const std::string& modelStatus, bool spendsCredits) {
    const std::vector<AppNotification> items = notifications.items();
    const auto now = std::chrono::system_clock::now();
    const platform::AccountState& state = auth.state();
    auto accounts = std::make_shared<language::TovikList>();
    for (const std::string& email : auth.accounts())
      if (email != state.email.value_or(""))
        accounts->items.push_back(productRow({{"email", email}, {"action", "switch:" + email}}));
    const std::string mode = controller.themeMode();
    auto themes = std::make_shared<language::TovikList>();
    for (const char* each : {"light", "dark", "system"})
      themes->items.push_back(productRow(
          {{"mode", each}, {"current", mode == each}, {"action", std::string("set-theme:") + each}}));
    auto rows = std::make_shared<language::TovikList>();
    for (const AppNotification& item : items)
      rows->items.push_back(productRow({{"id", item.id},
                                        {"title", item.title},
                                        {"body", item.body},
                                        {"minutesAgo", minutesBetween(item.time, now)},
                                        {"read", item.read},
                                        {"action", "notification:" + item.id}}));
    return std::vector<language::TovikValue>{accountMap(state),
                                             language::TovikValue(accounts),
                                             language::TovikValue(shownModelStatus(modelStatus, spendsCredits, state)),
                                             language::TovikValue(std::int64_t{notifications.unread()}),
                                             language::TovikValue(static_cast<std::int64_t>(items.size())),
                                             language::TovikValue(controller.isDarkTheme()),
                                             language::TovikValue(mode),
                                             language::TovikValue(themes),
                                             language::TovikValue(rows)};
  };
  definition.session = [publish]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<TopbarSession>(publish);
  };
  return definition;
}

}  // namespace tovik::product_ui
