/*
 * Turns account actions into calls under "/auth/", all sent through the shared AuthedHttp. Calls
 * that yield tokens parse them from the answer and wait for the token store before returning, so
 * the next authenticated call already finds them. Calls whose answer holds nothing to keep go
 * through post_, which sends no bearer token.
 */
#include "platform/client/api/auth_api.h"

#include "base/json/json.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/multi_account_token_store.h"

namespace tovik::platform {
namespace {

// A missing key, a value that is not a string and an answer that is not an object all give ""
// instead of an exception: {"id": 7} yields an empty id.
std::string userText(const base::Json& json, const char* key) {
  const auto found = json.is_object() ? json.find(key) : json.end();
  return json.is_object() && found != json.end() && found->is_string() ? found->get<std::string>() : "";
}

ApiCall authPost(std::string path, bool auth, const base::Json& body) {
  ApiCall call;
  call.method = "POST";
  call.path = std::move(path);
  call.auth = auth;
  call.bodyJson = base::writeCompactJson(body);
  return call;
}

}  // namespace

base::Future<void> AuthApi::post_(std::string path, std::string body) {
  ApiCall call = authPost(std::move(path), false, base::Json());
  // The body arrives as finished JSON text and replaces the placeholder that authPost serialized.
  call.bodyJson = std::move(body);
  base::Future<base::Json> sent = http_->sendJson(std::move(call));
  // Awaited for its errors alone; the decoded answer is dropped.
  co_await sent;
}

base::Future<PlatformTokens> AuthApi::login(std::string email, std::string password) {
  base::Json body = base::Json::object();
  body["email"] = std::move(email);
  body["password"] = std::move(password);
  base::Future<base::Json> sent = http_->sendJson(authPost("/auth/login", false, body));
  const base::Json answer = co_await sent;
  const PlatformTokens tokens = PlatformTokens::fromAuthJson(answer, WallClock::now());
  base::Future<void> written = http_->tokenStore().write(tokens);
  // The login completes only after the write, and a write that throws fails the login although the
  // platform accepted it.
  co_await written;
  co_return tokens;
}

// Stores no tokens; signing in takes a separate login.
base::Future<void> AuthApi::signup(std::string email, std::string password) {
  base::Json body = base::Json::object();
  body["email"] = std::move(email);
  body["password"] = std::move(password);
  return post_("/auth/signup", base::writeCompactJson(body));
}

// Keeps the ApiCall defaults, GET with a bearer token. Since the path is under "/auth/",
// AuthedHttp neither refreshes beforehand nor retries, so an expired access token surfaces as a
// 401 PlatformApiException.
base::Future<PlatformUser> AuthApi::me() {
  ApiCall call;
  call.path = "/auth/me";
  base::Future<base::Json> sent = http_->sendJson(std::move(call));
  const base::Json answer = co_await sent;
  co_return PlatformUser{userText(answer, "id"), userText(answer, "email"), userText(answer, "status")};
}

base::Future<void> AuthApi::logout() {
  MultiAccountTokenStore& store = http_->tokenStore();
  base::Future<std::optional<PlatformTokens>> read = store.read();
  const std::optional<PlatformTokens> tokens = co_await read;
  // With no refresh token there is nothing to send, and logging out is just the clearing below.
  if (tokens && !tokens->refreshToken.empty()) {
    base::Json body = base::Json::object();
    body["refresh_token"] = tokens->refreshToken;
    // C++ forbids co_await inside a catch handler, so the exception is kept and the clearing
    // awaited afterwards. The caller gets the original failure once the tokens are gone.
    std::exception_ptr failure;
    try {
      base::Future<void> sent = post_("/auth/logout", base::writeCompactJson(body));
      co_await sent;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      base::Future<void> cleared = store.clear();
      co_await cleared;
      std::rethrow_exception(failure);
    }
  }
  base::Future<void> cleared = store.clear();
  co_await cleared;
}

base::Future<void> AuthApi::forgotPassword(std::string email) {
  base::Json body = base::Json::object();
  body["email"] = std::move(email);
  return post_("/auth/forgot-password", base::writeCompactJson(body));
}

base::Future<void> AuthApi::resetPassword(std::string newPassword, std::string token) {
  base::Json body = base::Json::object();
  body["token"] = std::move(token);
  body["new_password"] = std::move(newPassword);
  return post_("/auth/reset-password", base::writeCompactJson(body));
}

base::Future<void> AuthApi::resendVerification(std::string email) {
  base::Json body = base::Json::object();
  body["email"] = std::move(email);
  return post_("/auth/resend-verification", base::writeCompactJson(body));
}

base::Future<PlatformTokens> AuthApi::changePassword(std::string currentPassword, std::string newPassword) {
  base::Json body = base::Json::object();
  body["current_password"] = std::move(currentPassword);
  body["new_password"] = std::move(newPassword);
  // Unlike the other POSTs here, this one carries the current bearer token. The tokens in the
  // answer then replace the stored ones.
  base::Future<base::Json> sent = http_->sendJson(authPost("/auth/change-password", true, body));
  const base::Json answer = co_await sent;
  const PlatformTokens tokens = PlatformTokens::fromAuthJson(answer, WallClock::now());
  base::Future<void> written = http_->tokenStore().write(tokens);
  co_await written;
  co_return tokens;
}

}  // namespace tovik::platform
