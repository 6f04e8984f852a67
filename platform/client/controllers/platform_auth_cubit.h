#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/async/stream_controller.h"
#include "platform/client/account_model/auth_cubit.h"
#include "platform/client/api/platform_tokens.h"

namespace tovik::platform {

class MultiAccountTokenStore;
class TovikPlatformClient;

// The studio's one holder of the account state over several stored accounts.
// survives-wait(this): the studio's platform group makes it once and keeps it for the studio's whole run.
class PlatformAuthCubit final : public AuthCubit {
 public:
  // Shows the sign-in screen; given the holder and whether to register.
  using SignInGate = std::function<base::Future<void>(PlatformAuthCubit&, bool registering)>;

  PlatformAuthCubit(
      std::shared_ptr<TovikPlatformClient> client, std::shared_ptr<MultiAccountTokenStore> tokenStore,
      SignInGate signInGate = {}, std::function<WallTime()> now = [] { return WallClock::now(); });
  ~PlatformAuthCubit() override;

  const AccountState& state() const override { return state_; }
  base::Stream<AccountState> states() const override { return states_.stream(); }
  const std::vector<std::string>& accounts() const override { return accounts_; }
  bool restoring() const { return restoring_; }
  bool remembersSignIn() const override;

  base::Future<void> restoreSession() override;
  base::Future<bool> login(std::string email, std::string password) override;
  base::Future<bool> signup(std::string email, std::string password) override;
  base::Future<void> signOut() override;
  base::Future<void> switchAccount(std::string email) override;
  base::Future<void> signIn(bool registering = false);
  // The sign-in screen lives above this layer: the studio installs it once its views exist.
  void setSignInGate(SignInGate gate) { signInGate_ = std::move(gate); }
  base::Future<bool> forgotPassword(std::string email) override;
  base::Future<bool> resendVerification(std::string email) override;
  base::Future<bool> resetPassword(std::string newPassword, std::string token) override;
  base::Future<bool> changePassword(std::string currentPassword, std::string newPassword) override;
  std::chrono::milliseconds emailCooldown() const override;
  void markNeedsReauth() override;
  void close();

 private:
  void publish_(AccountState state);
  base::Future<void> refreshAccounts_();
  base::Future<void> awaitStorage_();
  base::Future<void> restore_();
  base::Future<bool> emailRequest_(base::Future<void> request);
  base::Future<bool> withErrorTable_(base::Future<void> request,
                                     std::function<AccountError(int status)> table);

  std::shared_ptr<TovikPlatformClient> client_;
  std::shared_ptr<MultiAccountTokenStore> tokenStore_;
  SignInGate signInGate_;
  std::function<WallTime()> now_;
  AccountState state_;
  base::StreamController<AccountState> states_;
  std::vector<std::string> accounts_;
  bool restoring_ = false;
  std::optional<WallTime> emailCooldownUntil_;
};

}  // namespace tovik::platform
