/*
 * Turns the account's sign-in state into short texts: badge letters from the e-mail, and names for
 * statuses and errors. The error names come from tables indexed by the enum's value, once in camel
 * case and once in snake case. Both tables must therefore follow the order of `AccountError`
 * exactly.
 */
#include "platform/client/account_model/account_state.h"

#include "base/text/case_mapping.h"
#include "base/text/utf8.h"

namespace tovik::platform {
namespace {

// Latin and the basic Cyrillic range only: Ё and ё lie outside it.
bool isBadgeLetter(char32_t point) {
  return (point >= U'A' && point <= U'Z') || (point >= U'a' && point <= U'z') ||
         (point >= 0x410 && point <= 0x44F);
}

}  // namespace

std::string AccountState::initials() const {
  // Without an '@', `find` gives `npos` and the whole text counts as the local part.
  const std::u32string local = base::toCodePoints(email ? email->substr(0, email->find('@')) : std::string());
  std::u32string letters;
  // Digits, dots and other signs are skipped, so "j.smith" gives "JS" and "7a" gives "A".
  for (char32_t point : local)
    if (isBadgeLetter(point) && letters.size() < 2) letters.push_back(point);
  if (letters.empty()) return "?";
  return base::toUpperCase(base::fromCodePoints(letters));
}

const char* accountErrorValueName(AccountError error) {
  static const char* const names[] = {
      "badCredentials", "emailNotVerified",    "rateLimited",      "emailTaken",        "weakPassword",
      "signInFailed",   "signUpFailed",        "accountSuspended", "resetTokenInvalid", "passwordSame",
      "emailRequired",  "credentialsRequired", "emailRateLimited"};
  return names[static_cast<int>(error)];
}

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
  // A new error needs its name at the same position here and in the camel-case table; inserted
  // elsewhere, it would shift the names after it.
  static const char* const names[] = {
      "bad_credentials", "email_not_verified",   "rate_limited",      "email_taken",         "weak_password",
      "sign_in_failed",  "sign_up_failed",       "account_suspended", "reset_token_invalid", "password_same",
      "email_required",  "credentials_required", "email_rate_limited"};
  return names[static_cast<int>(error)];
}

}  // namespace tovik::platform
