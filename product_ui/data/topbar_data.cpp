/*
 * Builds the "TopbarData" definition, which turns account, theme, notification and agent state
 * into nine values for a top bar. One publish function gathers them, reading the controllers
 * afresh on each call. A session supplies that function with the agent state name from its own
 * watch, and passes the watch's changes on to the callback given to start. The publish function
 * and the sources hold references to the controllers, so these must outlive the definition and its
 * sessions.
 */
#include <algorithm>
#include <chrono>

#include "platform/client/account_model/auth_cubit.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/shell/agent_state_watch.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/auth_state_notifier.h"
#include "product_ui/shell/notifications_controller.h"

namespace tovik::product_ui {
namespace {

using platform::AccountStatus;

// The order of the tests sets the status: needsReauth wins over offline, and offline wins over
// signedIn. A signed-in account without a connection reads "offline" but still has signedIn true,
// and an offline guest also reads "offline", so signedIn is the field that tells them apart. An
// account that needs a new sign-in counts as known and keeps its name and initials.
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

// Whole minutes, cut toward zero: 119 seconds give 1. A time later than now would give a negative
// age, which the clamp turns into 0.
std::int64_t minutesBetween(std::chrono::system_clock::time_point then,
                            std::chrono::system_clock::time_point now) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - then).count();
  return std::clamp<std::int64_t>(minutes, 0, std::int64_t{1} << 30);
}

using TopbarValues = std::function<std::vector<language::TovikValue>(const std::string& modelStatus)>;

// One top bar element: the agent's state as every product surface shows it, followed while the
// element lives.
class TopbarSession final : public ProductDataSession {
 public:
  TopbarSession(TopbarValues publish, platform::AuthCubit& auth)
      : publish_(std::move(publish)), watch_(&auth, [this] { changed_(); }) {}

  // Until this runs, changed_ is an empty function, so a change reported by the watch earlier is
  // harmless.
  void start(std::function<void()> changed) override { changed_ = std::move(changed); }

  std::vector<language::TovikValue> values(const ProductDataInputs&) override {
    return publish_(shownAgentStateName(watch_.state()));
  }

 private:
  TopbarValues publish_;
  // Must stay declared before watch_: members are built in order and destroyed in reverse, so the
  // watch's callback finds a live function for as long as the watch exists.
  std::function<void()> changed_ = [] {};
  AgentStateWatch watch_;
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
  TopbarValues publish = [&controller, &auth, &notifications](const std::string& modelStatus) {
    // One snapshot serves both the count and the rows, so the two agree.
    const std::vector<AppNotification> items = notifications.items();
    // Read once, so that all rows measure their age from the same moment.
    const auto now = std::chrono::system_clock::now();
    const platform::AccountState& state = auth.state();
    auto accounts = std::make_shared<language::TovikList>();
    // The current account is left out: with a@x and b@x known and a@x current, the one row is b@x
    // with the action "switch:b@x". With no current email the comparison is against an empty
    // string, so every account with a non-empty email is listed.
    for (const std::string& email : auth.accounts())
      if (email != state.email.value_or(""))
        accounts->items.push_back(productRow({{"email", email}, {"action", "switch:" + email}}));
    const std::string mode = controller.themeMode();
    auto themes = std::make_shared<language::TovikList>();
    // A row is current when its name equals the controller's mode; a mode outside these three
    // marks none.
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
    // The values carry no names, so their order must match definition.outputs entry by entry; a
    // new output needs its value at the same position.
    return std::vector<language::TovikValue>{accountMap(state),
                                             language::TovikValue(accounts),
                                             language::TovikValue(modelStatus),
                                             language::TovikValue(std::int64_t{notifications.unread()}),
                                             language::TovikValue(static_cast<std::int64_t>(items.size())),
                                             language::TovikValue(controller.isDarkTheme()),
                                             language::TovikValue(mode),
                                             language::TovikValue(themes),
                                             language::TovikValue(rows)};
  };
  // Each call makes a separate session with its own copy of publish and its own watch.
  definition.session = [publish, &auth]() -> std::shared_ptr<ProductDataSession> {
    return std::make_shared<TopbarSession>(publish, auth);
  };
  return definition;
}

}  // namespace tovik::product_ui
