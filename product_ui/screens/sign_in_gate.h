#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "product_ui/palette/command_palette.h"

namespace quillon {
class NavigatorState;
}
namespace tovik::platform {
class AuthCubit;
class PendingReferral;
}  // namespace tovik::platform

namespace tovik::product_ui {

// How the sign-in route looks and where a referral code typed on it goes.
struct SignInGateSetup {
  MarkupLoader markupLoader;
  // The product window's theme when the route opens; dark when absent.
  std::function<bool()> isDark;
  // "en" or "ru"; the system's languages when absent.
  std::function<std::string()> language;
  std::function<void(const std::string& code)> rememberReferral;
};

// Pushes the sign-in screen as a full-screen page onto `navigator`. Completes with true when the
// account is signed in as the screen closes the page, false when the screen closed it otherwise,
// and none when the page went without the screen closing it.
base::Future<std::optional<bool>> showPlatformAuth(quillon::NavigatorState& navigator,
                                                   platform::AuthCubit& auth, const SignInGateSetup& setup,
                                                   bool registering);

// The same over the whole window of the running studio; none at once while no window shows.
base::Future<std::optional<bool>> showPlatformAuthInWindow(platform::AuthCubit& auth,
                                                           const SignInGateSetup& setup, bool registering);

// Remembers a code typed at sign-up, to be attributed once signed in.
std::function<void(const std::string& code)> rememberOnboardingReferral(platform::PendingReferral& pending);

}  // namespace tovik::product_ui
