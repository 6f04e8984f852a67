#pragma once

#include <optional>
#include <string>

namespace tovik::platform {

enum class AccountStatus { signedOut, signingIn, signedIn, needsReauth };

enum class AccountError {
  badCredentials,
  emailNotVerified,
  rateLimited,
  emailTaken,
  weakPassword,
  signInFailed,
  signUpFailed,
  accountSuspended,
  resetTokenInvalid,
  passwordSame,
  emailRequired,
  credentialsRequired,
  emailRateLimited,
};

// The snake-case identifiers the account views map to texts.
const char* accountStatusName(AccountStatus status);
const char* accountErrorName(AccountError error);
// The value's own name ("badCredentials"), as the account documents read it.
const char* accountErrorValueName(AccountError error);

// What the account views show of the sign-in.
struct AccountState {
  AccountStatus status = AccountStatus::signedOut;
  std::optional<std::string> email;
  std::optional<std::string> userId;
  std::optional<std::string> platformStatus;
  bool offline = false;
  std::optional<AccountError> error;

  static AccountState signedOut() { return {}; }
  static AccountState signingIn() { return {AccountStatus::signingIn}; }
  static AccountState signedIn(std::string email, std::optional<std::string> userId = std::nullopt,
                               std::optional<std::string> platformStatus = std::nullopt) {
    return {
        AccountStatus::signedIn, std::move(email), std::move(userId), std::move(platformStatus), false, {}};
  }
  static AccountState offlineFor(std::string email, std::optional<std::string> userId,
                                 std::optional<std::string> platformStatus) {
    return {
        AccountStatus::signedIn, std::move(email), std::move(userId), std::move(platformStatus), true, {}};
  }
  static AccountState needsReauth(std::optional<std::string> email) {
    return {AccountStatus::needsReauth, std::move(email), {}, {}, false, {}};
  }
  AccountState withError(std::optional<AccountError> newError) const {
    AccountState copy = *this;
    copy.error = newError;
    return copy;
  }
  // A copy never keeps the previous error.
  AccountState copyWith(std::optional<AccountError> newError = std::nullopt, bool clearError = false) const {
    return withError(clearError ? std::nullopt : newError);
  }
  // One or two upper-case letters of the e-mail's local part for the account badge; "?" without any.
  std::string initials() const;

  bool operator==(const AccountState&) const = default;
};

}  // namespace tovik::platform
