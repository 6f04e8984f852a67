#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "platform/client/account_model/account_state.h"

namespace tovik::platform {

// The account views' holder of the sign-in state.
class AuthCubit {
 public:
  virtual ~AuthCubit() = default;

  virtual const AccountState& state() const = 0;
  // Every new state (equal states are not published twice).
  virtual base::Stream<AccountState> states() const = 0;
  virtual const std::vector<std::string>& accounts() const = 0;
  // False when this run's sign-in lasts until the studio closes only (its tokens could not be
  // stored protected).
  virtual bool remembersSignIn() const { return true; }

  virtual base::Future<void> restoreSession() = 0;
  virtual base::Future<bool> login(std::string email, std::string password) = 0;
  virtual base::Future<bool> signup(std::string email, std::string password) = 0;
  virtual base::Future<void> signOut() = 0;
  virtual base::Future<void> switchAccount(std::string email) = 0;
  virtual base::Future<bool> forgotPassword(std::string email) = 0;
  virtual base::Future<bool> resendVerification(std::string email) = 0;
  virtual base::Future<bool> resetPassword(std::string newPassword, std::string token) = 0;
  virtual base::Future<bool> changePassword(std::string currentPassword, std::string newPassword) = 0;
  virtual std::chrono::milliseconds emailCooldown() const = 0;
  virtual void markNeedsReauth() = 0;
};

}  // namespace tovik::platform
