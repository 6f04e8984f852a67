/*
 * Runs the account actions of the settings document. Each match starts its request and returns
 * true at once, without waiting for the outcome; the two coroutines here own what they need after
 * that return.
 */
#include "product_ui/screens/settings_account_actions.h"

#include "platform/client/controllers/platform_auth_cubit.h"
#include "product_ui/screens/auth_actions.h"
#include "render/components/toast/tovik_toast.h"

namespace tovik::product_ui {
namespace {

// The parameters own both passwords for as long as the request runs, and their destructors wipe
// them when the coroutine ends.
base::Future<void> changeSettingsPassword(platform::AuthCubit& auth, SecretText current, SecretText next) {
  base::Future<bool> changed = auth.changePassword(current.text(), next.text());
  try {
    co_await changed;
  } catch (...) {
    // The holder's state says what went wrong; nothing shows here.
  }
}

base::Future<void> resendFromSettings(WorkspaceActionSite site, platform::AuthCubit& auth) {
  const std::string email = auth.state().email.value_or("");
  // With no e-mail in the state nothing is sent and no toast appears.
  if (email.empty()) co_return;
  bool sent = false;
  try {
    base::Future<bool> asked = auth.resendVerification(email);
    sent = co_await asked;
  } catch (...) {
  }
  // The site may have gone during the wait, so the token is checked before its context is touched.
  if (site.alive.ended() || !site.context || !site.context->mounted()) co_return;
  const std::string text =
      sent ? site.texts->accountVerificationSent() : site.texts->accountVerificationTooOften();
  render::TovikToast::show(*site.context, text);
}

}  // namespace

bool handleSettingsAccountAction(const WorkspaceActionSite& site, platform::PlatformAuthCubit& auth,
                                 const std::string& action) {
  if (action.rfind("account.password", 0) == 0) {
    // Only the exact form asks for a change; any other spelling may still hold a password and is dropped.
    if (action.rfind("account.password:", 0) != 0) return true;
    // 17 is the length of "account.password:", so the view starts at the payload. It points into
    // the action without making another copy of the passwords.
    const SecretArray items(std::string_view(action).substr(17));
    if (!items.at(0).empty() && !items.at(1).empty())
      (void)changeSettingsPassword(auth, SecretText(items.at(0)), SecretText(items.at(1)));
    return true;
  }
  if (action == "account.resend") {
    (void)resendFromSettings(site, auth);
    return true;
  }
  if (action == "settings-sign-in") {
    (void)auth.signIn(false);
    return true;
  }
  if (action == "settings-sign-out") {
    (void)auth.signOut();
    return true;
  }
  return false;
}

}  // namespace tovik::product_ui
