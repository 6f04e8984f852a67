/*
 * Shows the settings document for the section named in the route, with a native page as its
 * fallback. Route changes arrive through readRoute, which sets the section for both and may queue
 * a dialog; build then makes a surface keyed by that section. The queued dialog waits until a
 * document has loaded. The native page keeps its section and dirty flag in this state, so they
 * outlast the surfaces that are replaced around it.
 */
#include "product_ui/screens/settings_screen.h"

#include <optional>

#include "app/shell/route_data_scope.h"
#include "base/async/lifetime.h"
#include "platform/client/account_model/workspace_controller.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/widgets/settings_page.h"
#include "quillon/foundation/key.h"
#include "quillon/views/stateful_view.h"
#include "render/components/navigator/tovik_navigator_controller.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other screens'.
namespace settings_screen_parts {

std::optional<std::string> queryValue(const app::RouteDataScope& route, const char* name) {
  auto found = route.queryParameters.find(name);
  if (found == route.queryParameters.end()) return std::nullopt;
  return found->second;
}

class SettingsScreen : public quillon::StatefulView {
 public:
  explicit SettingsScreen(SettingsScreenInputs inputs) : inputs(std::move(inputs)) {}
  SettingsScreenInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "SettingsScreen"; }
};

class SettingsScreenState : public quillon::StateOf<SettingsScreen> {
 public:
  // Reads the route before the surface is built from it, so the first document already gets the
  // right start section.
  void didChangeDependencies() override { readRoute(); }
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return accountActionsScope(
        view().inputs.account,
        [this](std::function<bool(const std::string&)> onAction) { return surface(std::move(onAction)); });
  }

 private:
  // A new "section" replaces the surface: the document loads again with it.
  quillon::ViewRef surface(std::function<bool(const std::string&)> onAction) {
    ScreenSurfaceSetup setup;
    setup.document = "chrome/settings";
    // The surface holds this callback, so the token guards `this`: after dispose it yields no view
    // instead of touching the state.
    setup.fallback = [this, alive = alive_.token()](quillon::BuildContext& context) -> quillon::ViewRef {
      return alive.alive() ? nativePage(context) : nullptr;
    };
    setup.onAction = std::move(onAction);
    // Without a section in the route the document starts on "account", while the key below is then
    // "settings-". With "billing" the value is "billing" and the key "settings-billing".
    setup.hostValues = editor::ChromeHostValues{{"startSection", lastSection_.value_or("account")}};
    setup.onLoaded = [this, alive = alive_.token()] {
      if (alive.ended()) return;
      ready_ = true;
      openPendingDialog();
    };
    return screenSurface(view().inputs.loadMarkup, std::move(setup),
                         quillon::makeValueKey("settings-" + lastSection_.value_or("")));
  }

  // Acts only when the section differs from the last one seen. Later dependency changes on the
  // same route therefore neither reset the native page's section nor queue the dialog again.
  void readRoute() {
    const app::RouteDataScope* route = app::RouteDataScope::of(context());
    if (!route) return;
    const std::optional<std::string> section = queryValue(*route, "section");
    if (section == lastSection_) return;
    lastSection_ = section;
    // A name that settingsSectionNamed does not know leaves the native page where it was; the
    // document still receives the raw name through lastSection_.
    if (std::optional<SettingsSection> named = settingsSectionNamed(section.value_or(""))) section_ = *named;
    if (queryValue(*route, "dialog") == "create") {
      // Clears the controller's earlier error before the dialog is queued, so that it does not
      // carry over.
      if (view().inputs.account.workspaces) view().inputs.account.workspaces->clearError();
      pending_ = "create-workspace";
      openPendingDialog();
    }
  }

  // Called both when a dialog is queued and when a document has loaded; whichever comes second
  // opens it. The name is taken out of pending_ before the dialog shows, so a later load does not
  // open it again.
  void openPendingDialog() {
    if (!pending_ || !ready_) return;
    const std::string name = *pending_;
    pending_.reset();
    (void)render::TovikNavigatorController::show(name);
  }

  quillon::ViewRef nativePage(quillon::BuildContext& context) {
    platform::PlatformAuthCubit* auth = view().inputs.account.auth;
    SettingsPageModel model{
        section_, dirty_, auth, nullptr, view().inputs.account.workspaces, view().inputs.platformName};
    if (auth) model.signIn = [auth] { (void)auth->signIn(false); };
    SettingsPageActions actions;
    if (auth)
      actions.signOut = [auth] {
        // The status is checked at the time of the call, not when the page is built, so a page
        // drawn earlier does not sign out an account that is no longer signed in.
        if (auth->state().status == platform::AccountStatus::signedIn) (void)auth->signOut();
      };
    actions.switchSection = [this](SettingsSection section) {
      section_ = section;
      // Switching sections drops the dirty mark, which belongs to the section being left.
      dirty_ = false;
      refresh();
    };
    actions.markDirty = [this] {
      // Marking again changes nothing and skips the rebuild, which would otherwise follow each
      // repeated call.
      if (dirty_) return;
      dirty_ = true;
      refresh();
    };
    actions.clearDirty = [this] {
      if (!dirty_) return;
      dirty_ = false;
      refresh();
    };
    return settingsPage(context, model, actions);
  }

  // The native page lives inside the surface: a rebuild makes a new surface view, which builds it again.
  void refresh() {
    // The page's callbacks come here after changing a field; once the state is unmounted, no
    // rebuild is asked for.
    if (mounted()) setState([] {});
  }

  base::Lifetime alive_;
  SettingsSection section_ = SettingsSection::account;
  bool dirty_ = false;
  // The raw route value, kept even when it names no known section; section_ holds the last
  // recognised or chosen one for the native page.
  std::optional<std::string> lastSection_;
  std::optional<std::string> pending_;
  bool ready_ = false;
};

std::unique_ptr<quillon::State> SettingsScreen::createState() const {
  return std::make_unique<SettingsScreenState>();
}

}  // namespace settings_screen_parts

quillon::ViewRef settingsScreen(const SettingsScreenInputs& inputs) {
  return quillon::makeView<settings_screen_parts::SettingsScreen>(inputs);
}

}  // namespace tovik::product_ui
