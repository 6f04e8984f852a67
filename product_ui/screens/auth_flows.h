#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "product_ui/screens/auth_actions.h"

namespace tovik::platform {
class AuthCubit;
}

namespace tovik::product_ui {

class AuthFormController;

// What the sign-in screen's requests work on. `shown` turns false when the screen goes: a
// request finishing after that leaves no trace on it.
struct AuthSession {
  platform::AuthCubit& auth;
  std::shared_ptr<AuthFormController> form;
  std::function<void()> onClose;
  std::function<void(const std::string& code)> onReferralCode;
  bool shown = true;
};

// The sign-in screen's action handler: true for every action it takes (also one that finds
// nothing to do), false for the others, which travel outward.
bool handleAuthAction(const std::shared_ptr<AuthSession>& session, const std::string& action);
// The same, answering the request it started (ready when there is none); none when not taken.
std::optional<base::Future<void>> startAuthAction(const std::shared_ptr<AuthSession>& session,
                                                  const std::string& action);

// The requests, each complete when its answer has been applied to the form.
base::Future<void> submitAuthForm(std::shared_ptr<AuthSession> session, AuthSubmitAction submit);
base::Future<void> requestPasswordReset(std::shared_ptr<AuthSession> session, std::string email);
base::Future<void> resetAuthPassword(std::shared_ptr<AuthSession> session, AuthResetAction reset);
base::Future<void> resendVerification(std::shared_ptr<AuthSession> session);

}  // namespace tovik::product_ui
