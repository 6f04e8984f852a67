/*
 * Shows the sign-in page on a navigator and turns the way it leaves the stack into an optional
 * bool. A shared cell with the route pointer ties the page builder, the close callback and the
 * push together: it is filled before the push and emptied by the first successful close. The
 * window variant finds the root navigator and hands over to the same function. The account object
 * is held by reference all the way, so it must outlive the page.
 */
#include "product_ui/screens/sign_in_gate.h"

#include <any>

#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "platform/client/account_model/auth_cubit.h"
#include "platform/client/api/pending_referral.h"
#include "product_ui/screens/auth_screen.h"
#include "product_ui/shell/ai_app_shell.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/stateless_view.h"
#include "render/scaling/app_capture.h"

namespace tovik::product_ui {
namespace {

// The pointer form of any_cast gives null on another type instead of throwing, so an empty result
// becomes none and is not mistaken for false.
std::optional<bool> signInRouteAnswer(const std::any& result) {
  if (const bool* answer = std::any_cast<bool>(&result)) return *answer;
  return std::nullopt;
}

}  // namespace

base::Future<std::optional<bool>> showPlatformAuth(quillon::NavigatorState& navigator,
                                                   platform::AuthCubit& auth, const SignInGateSetup& setup,
                                                   bool registering) {
  // Theme and language are read once here and captured by value; changing either while the page is
  // open does not restyle it.
  const bool dark = !setup.isDark || setup.isDark();
  const std::string language =
      setup.language ? setup.language() : shellLanguageFor(quillon::AppLifecycle::preferredLocales());
  auto texts = editor_ui::lookupEditorLocalizationsByName(language);
  // The builder is written before the route exists, so it captures this cell and reads the pointer
  // through it later.
  auto page = std::make_shared<quillon::Route*>(nullptr);
  // Copies, because setup is only a reference and the page is built while this coroutine is
  // suspended.
  MarkupLoader load = setup.markupLoader;
  auto remember = setup.rememberReferral;
  auto route = std::make_unique<quillon::MaterialPageRoute>(
      [&auth, dark, texts, page, load, remember, registering](quillon::BuildContext&) -> quillon::ViewRef {
        auto screen = quillon::makeView<quillon::Builder>(
            [&auth, page, load, remember, registering](quillon::BuildContext& at) -> quillon::ViewRef {
              quillon::BuildContext* context = &at;
              // Closed once, and only while this page is the one on top.
              auto close = [&auth, page, context] {
                quillon::NavigatorState* navigator = quillon::Navigator::maybeOf(*context);
                // A second call finds the cell null, and a call while another route covers the
                // page finds a different current route; both return without popping anything.
                if (!navigator || !*page || navigator->currentRoute() != *page) return;
                *page = nullptr;
                // The cell is already null here, so a close triggered during the pop stops at the
                // check above. Only signedIn gives true; an account in needsReauth gives false.
                navigator->pop(std::any(auth.state().status == platform::AccountStatus::signedIn));
              };
              return quillon::makeView<AiAuthScreen>(auth, load, registering, close, remember);
            });
        const project::TovikEditorTheme& theme =
            dark ? project::TovikEditorTheme::dark() : project::TovikEditorTheme::light();
        return quillon::makeView<quillon::Theme>(
            theme.toThemeData(), quillon::makeView<editor_ui::EditorLocalizationsScope>(texts, screen));
      },
      quillon::RouteSettings{"sign-in"});
  *page = route.get();
  // The move empties route, so the cell had to be filled from it first.
  base::Future<std::any> shown = navigator.push(std::move(route));
  const std::any result = co_await shown;
  co_return signInRouteAnswer(result);
}

base::Future<std::optional<bool>> showPlatformAuthInWindow(platform::AuthCubit& auth,
                                                           const SignInGateSetup& setup, bool registering) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  quillon::Element* content =
      binding ? binding->buildOwner().elementForGlobalKey(render::appCaptureBoundaryKey()) : nullptr;
  // The outermost navigator holds the whole window, the studio's frame included.
  quillon::NavigatorState* navigator =
      content ? quillon::Navigator::maybeOf(*content, quillon::Navigator::Which::root) : nullptr;
  // Without a binding, a mounted capture boundary or a navigator around it, the caller gets a
  // completed future and no page is pushed.
  if (!navigator) return base::makeReadyFuture(std::optional<bool>());
  return showPlatformAuth(*navigator, auth, setup, registering);
}

std::function<void(const std::string& code)> rememberOnboardingReferral(platform::PendingReferral& pending) {
  // The returned function refers to pending without owning it and must not be called after pending
  // is gone.
  return [&pending](const std::string& code) {
    (void)pending.remember(code, platform::ReferralSource::onboarding);
  };
}

}  // namespace tovik::product_ui
