#pragma once

// Keeps a user signed in to an HTTP back end: signs in, keeps the tokens, refreshes the access
// token 30 s before it expires (one refresh shared by every caller), loads the current user and
// signs out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "language/values/tovik_value.h"
#include "render/session/tovik_keyed_store.h"

namespace tovik::render {

enum class TovikSessionStatus { checking, signedOut, signedIn };
std::string tovikSessionStatusName(TovikSessionStatus status);

struct TovikSessionConfig {
  std::string loginPath;
  std::string refreshPath;
  std::string mePath;
  std::optional<std::string> logoutPath;
  std::string accessField = "access_token";
  std::string refreshField = "refresh_token";
  std::string expiresField = "expires_in";
  bool cookieTransport = false;
  bool refreshRotates = true;
};

struct TovikSessionReply {
  // 0 when sending failed.
  std::int64_t status = 0;
  language::TovikMapPtr body = std::make_shared<language::TovikMap>();
};

struct TovikSessionHooks {
  std::function<base::Future<TovikSessionReply>(std::string path, std::string method, language::TovikMapPtr json,
                                                 std::optional<std::string> bearer)>
      send;
  std::function<void()> changed;
  std::function<void()> leave;
  std::function<base::Future<void>()> clearCache;
  std::function<std::int64_t()> nowMs;
};

class TovikSession : public std::enable_shared_from_this<TovikSession> {
 public:
  static constexpr std::int64_t kRefreshAheadMs = 30'000;
  static constexpr std::int64_t kLongestTimerSeconds = 2'147'483;

  TovikSession(TovikSessionConfig config, std::shared_ptr<TovikKeyedStore> store, TovikSessionHooks hooks);

  base::Future<void> start();
  base::Future<void> signIn(language::TovikMapPtr credentials);
  base::Future<void> signOut();
  base::Future<void> recheck();
  // Keeps a token pair obtained elsewhere; signed in without a request when it holds both tokens.
  base::Future<void> accept(language::TovikMapPtr pair);
  std::optional<std::string> accessToken() const;
  void dispose();

  TovikSessionStatus status() const { return status_; }
  const language::TovikMapPtr& user() const { return user_; }
  const std::optional<std::string>& error() const { return error_; }
  int busy() const { return busy_; }
  const TovikSessionConfig& config() const { return config_; }

 private:
  base::Future<void> act(std::function<base::Future<void>()> action);
  base::Future<void> doStart();
  base::Future<void> doSignIn(language::TovikMapPtr credentials);
  base::Future<void> doSignOut();
  base::Future<void> loadUser();
  base::Future<TovikSessionReply> call(std::string path);
  base::Future<TovikSessionReply> ask(std::string path, std::string method, language::TovikMapPtr json,
                                      std::optional<std::string> bearer);
  base::Future<bool> refresh();
  base::Future<bool> doRefresh();
  base::Future<bool> keep(language::TovikMapPtr body, std::optional<std::string> fallbackRefresh);
  void moveTo(TovikSessionStatus status, std::optional<bool> authoritative = std::nullopt);
  void schedule();
  // A scheduled refresh does not count as a started action.
  void refreshOnTimer();
  void cancelTimer();
  std::int64_t now() const { return hooks_.nowMs(); }

  TovikSessionConfig config_;
  std::shared_ptr<TovikKeyedStore> store_;
  TovikSessionHooks hooks_;
  TovikSessionStatus status_ = TovikSessionStatus::checking;
  language::TovikMapPtr user_;
  std::optional<std::string> error_;
  std::optional<base::Future<bool>> refreshing_;
  std::optional<base::TimerId> timer_;
  int busy_ = 0;
};

}  // namespace tovik::render
