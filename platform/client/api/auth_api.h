#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"
#include "platform/client/api/platform_tokens.h"

namespace tovik::platform {

class AuthedHttp;

// The answer of "/auth/me".
struct PlatformUser {
  std::string id;
  std::string email;
  std::string status;
  bool operator==(const PlatformUser&) const = default;
};

// The calls under "/auth/". Non-2xx answers throw PlatformApiException.
// survives-wait(this): part of the studio's platform client, which its platform group makes once and keeps
// for the studio's whole run.
class AuthApi {
 public:
  explicit AuthApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}

  // Stores the tokens under the account current at that moment, then returns them.
  base::Future<PlatformTokens> login(std::string email, std::string password);
  base::Future<void> signup(std::string email, std::string password);
  base::Future<PlatformUser> me();
  // Clears the current account's tokens even when the platform cannot be reached.
  base::Future<void> logout();
  base::Future<void> forgotPassword(std::string email);
  base::Future<void> resetPassword(std::string newPassword, std::string token);
  base::Future<void> resendVerification(std::string email);
  base::Future<PlatformTokens> changePassword(std::string currentPassword, std::string newPassword);

 private:
  base::Future<void> post_(std::string path, std::string body);
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
