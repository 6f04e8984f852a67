#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/logging/logger_mixin.h"
#include "base/async/future.h"
#include "base/http/http_request.h"
#include "base/http/http_response.h"
#include "base/json/json_fwd.h"
#include "platform/client/api/platform_config.h"
#include "platform/client/api/platform_tokens.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {

class MultiAccountTokenStore;

using TextMap = std::map<std::string, std::string>;

// One call of the platform API, relative to its base URL.
struct ApiCall {
  std::string method = "GET";
  std::string path;
  bool auth = true;
  std::optional<std::string> bodyJson;  // JSON text, sent as it is
  TextMap headers;
  std::optional<TextMap> query;
};

struct PlatformHttpLimits {
  // JSON calls and the refresh, whole exchange.
  std::chrono::milliseconds callTimeout = std::chrono::seconds(30);
  // Uploads and downloads without a byte for this long.
  std::chrono::seconds transferStall = std::chrono::seconds(30);
};

// The authenticated HTTP layer of the platform client: bearer tokens of the current account,
// freshness, one refresh in flight for every waiter and one retry after a 401.
// survives-wait(this): part of the studio's platform client, which its platform group makes once and keeps
// for the studio's whole run.
class AuthedHttp : public app::LoggerMixin<AuthedHttp> {
 public:
  using Limits = PlatformHttpLimits;

  AuthedHttp(
      PlatformConfig config, std::shared_ptr<MultiAccountTokenStore> tokenStore,
      std::function<void()> onRefreshFailed, std::shared_ptr<base::HttpClient> client, Limits limits = {},
      std::function<WallTime()> now = [] { return WallClock::now(); });

  // Non-2xx answers are returned; transport failures fail with base::HttpError.
  base::Future<base::HttpResponse> sendRaw(ApiCall call);
  // The decoded body of a 2xx answer (null when empty); otherwise PlatformApiException.
  base::Future<base::Json> sendJson(ApiCall call);
  // An authenticated GET that follows one 302, 303 or 307 itself, without any header.
  base::Future<std::string> getBytes(std::string path);
  base::Future<void> putToStorage(std::string url, std::string bytes);
  base::Future<std::optional<std::string>> freshAccessToken(std::optional<std::string> staleToken);

  std::string apiUri(const std::string& path, const std::optional<TextMap>& query) const;
  base::Future<base::HttpHeaderList> buildHeaders(bool auth, const TextMap& extra, bool hasBody);
  void close();

  const PlatformConfig& config() const { return config_; }
  MultiAccountTokenStore& tokenStore() const { return *tokenStore_; }
  // Sees every log line as written (tests check that no secret reaches it).
  std::function<void(const std::string&)> lineObserver;

 private:
  enum class Kind { json, transfer };
  static bool isAuthEndpoint_(const std::string& path);
  base::Future<base::HttpResponse> dispatch_(const ApiCall& call, Kind kind);
  base::Future<base::HttpResponse> sendRaw_(ApiCall call, Kind kind);
  void logOutcome_(const std::string& method, const std::string& uri, const base::HttpResponse& response);
  void info_(const std::string& line);
  void warning_(const std::string& line);
  base::Future<void> ensureFresh_();
  base::Future<bool> tryRefresh_();
  base::Future<PlatformTokens> doRefresh_(std::string refreshToken);
  base::HttpClient& client_();

  PlatformConfig config_;
  std::shared_ptr<MultiAccountTokenStore> tokenStore_;
  std::function<void()> onRefreshFailed_;
  std::shared_ptr<base::HttpClient> client_ptr_;
  Limits limits_;
  std::function<WallTime()> now_;
  std::optional<base::Future<PlatformTokens>> inFlightRefresh_;
  int refreshSerial_ = 0;
};

// Throws base::HttpError unless `url` is https, or http to the loopback interface.
void requireSecureUrl(const std::string& url);
// `url` without its query and fragment, for logs (a pre-signed query is a credential).
std::string withoutQuery(const std::string& url);

}  // namespace tovik::platform
