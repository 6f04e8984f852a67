#include "platform/client/account_model/account_state.h"

namespace tovik::platform {

const char* accountStatusName(AccountStatus status) {
  switch (status) {
    case AccountStatus::signedOut:
      return "signed_out";
    case AccountStatus::signingIn:
      return "signing_in";
    case AccountStatus::signedIn:
      return "signed_in";
    case AccountStatus::needsReauth:
      return "needs_reauth";
  }
  return "signed_out";
}

const char* accountErrorName(AccountError error) {
  static const char* const names[] = {
      "bad_credentials", "email_not_verified",   "rate_limited",      "email_taken",         "weak_password",
      "sign_in_failed",  "sign_up_failed",       "account_suspended", "reset_token_invalid", "password_same",
      "email_required",  "credentials_required", "email_rate_limited"};
  return names[static_cast<int>(error)];
}

}  // namespace tovik::platform
