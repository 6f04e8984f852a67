/*
 * Routes action strings from the product documents to the controller, the account, the router or a
 * callback of the targets. The checks run in order and the first match decides; where a target is
 * optional and absent, a recognised action still counts as handled. A notification can carry an
 * action of its own, which goes through the same dispatcher again.
 */
#include "product_ui/shell/shell_actions.h"

#include "app/host/tovik_app_host.h"
#include "app/shell/tovik_navigate_function.h"
#include "base/text/whitespace.h"
#include "editor/services/image_generation/image_generation_controller.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/data/keymap_actions.h"
#include "product_ui/shell/ai_shell_controller.h"
#include "product_ui/shell/notifications_controller.h"

namespace tovik::product_ui {
namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void go(const ShellActionTargets& targets, const std::string& path) {
  if (targets.navigate)
    targets.navigate(path);
  else
    navigateProductWindow(path);
}

// Answers true for every verb, including unknown ones and those that need an account when there is
// none. The sign-in and sign-out results are discarded.
bool accountAction(const std::string& verb, const ShellActionTargets& targets) {
  if (verb == "profile" || verb == "settings") {
    go(targets, "/settings");
  } else if (targets.auth && (verb == "signin" || verb == "reauth" || verb == "add")) {
    (void)targets.auth->signIn(false);
  } else if (targets.auth && verb == "signup") {
    (void)targets.auth->signIn(true);
  } else if (targets.auth && verb == "signout") {
    (void)targets.auth->signOut();
  }
  return true;
}

}  // namespace

void navigateProductWindow(const std::string& path) {
  if (std::shared_ptr<quillon::UrlRouter> router = app::tovikAppHost().shell.activeRouter)
    app::TovikNavigateFunction::navigateTo(*router, path);
}

bool handleShellAction(const std::string& action, const ShellActionTargets& targets) {
  // Dereferenced before any check, so the controller must be set whatever the action is.
  AiShellController& controller = *targets.controller;
  if (action == "open-palette") {
    if (targets.openPalette) targets.openPalette();
    return true;
  }
  if (action == "toggle-theme") {
    controller.toggleTheme();
    return true;
  }
  if (startsWith(action, "set-theme:")) {
    // Each substr below skips exactly its prefix: "set-theme:" has 10 characters, so
    // "set-theme:dark" passes "dark". Changing a prefix means changing its number.
    controller.setThemeMode(action.substr(10));
    return true;
  }
  // These two handlers see the action before the checks below, so a string either of them takes
  // goes no further.
  if (handleKeymapAction(action, controller.keymap())) return true;
  if (handleBrandKitAction(action, targets.loadBrandKit)) return true;
  if (startsWith(action, "agent-backend:")) {
    if (targets.selectBackend) targets.selectBackend(action.substr(14));
    return true;
  }
  if (action == "model-review:on" || action == "model-review:off") {
    if (targets.setModelReview) targets.setModelReview(action == "model-review:on");
    return true;
  }
  if (startsWith(action, "switch:")) {
    if (targets.auth) (void)targets.auth->switchAccount(action.substr(7));
    return true;
  }
  // "notifications:read-all" does not match this prefix, as it has an "s" where the colon is
  // expected; it reaches its own check below.
  if (startsWith(action, "notification:")) {
    if (!targets.notifications) return true;
    const std::string id = action.substr(13);
    // items() returns a copy, so the loop and `item` stay valid even if listeners told by markRead
    // change the list.
    for (const AppNotification& item : targets.notifications->items()) {
      if (item.id != id) continue;
      targets.notifications->markRead(id);
      if (item.action.empty()) return true;
      // The answer becomes that of the stored action: one holding "home-session:x" goes home and
      // yields false, while one without an action yields true.
      return handleShellAction(item.action, targets);
    }
    return true;
  }
  if (action == "notifications:read-all") {
    if (targets.notifications) targets.notifications->markAllRead();
    return true;
  }
  if (startsWith(action, "home:generate:")) {
    // The prompt travels JSON-encoded; a blank one starts nothing.
    const std::optional<std::string> prompt = editor::decodeGeneratePrompt(action.substr(14));
    if (prompt && !base::trim(*prompt).empty() && targets.startHomeGeneration)
      (void)targets.startHomeGeneration(std::string(base::trim(*prompt)));
    return true;
  }
  if (startsWith(action, "home-session:")) {
    go(targets, "/home");
    return false;
  }
  if (startsWith(action, "account:")) return accountAction(action.substr(8), targets);
  return false;
}

}  // namespace tovik::product_ui
