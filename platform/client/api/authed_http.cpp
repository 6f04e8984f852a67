/*
 * Sends platform requests with the current account's bearer token and keeps that token usable.
 * sendRaw_ refreshes an expired token, lets dispatch_ build and send the request, and after a 401
 * refreshes and sends once more; sendJson and getBytes build on it and turn non-2xx answers into
 * exceptions. Concurrent callers share one refresh through inFlightRefresh_, with refreshSerial_
 * telling one refresh from the next. Each address passes requireSecureUrl before it is contacted,
 * and automatic redirects are switched off so that none slips past that check.
 */
#include "platform/client/api/authed_http.h"

#include <cctype>

#include "app/logging/state_error.h"
#include "base/async/exception_text.h"
#include "base/http/http_client.h"
#include "base/http/http_error.h"
#include "base/http/http_url.h"
#include "base/json/json.h"
#include "platform/client/api/multi_account_token_store.h"
#include "platform/client/api/platform_api_exception.h"

namespace tovik::platform {
namespace {

std::string lowerAscii(std::string text) {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Expects `name` in lower case already, since only the header's key is folded. The first match
// wins, and an absent header looks the same as an empty one.
std::string responseHeader(const base::HttpResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (lowerAscii(key) == name) return value;
  }
  return "";
}

PlatformApiException problemOfResponse(const base::HttpResponse& response) {
  return PlatformApiException::fromResponse(response.statusCode, response.body, response.headers);
}

bool isSuccessStatus(int status) { return status >= 200 && status < 300; }

}  // namespace

void requireSecureUrl(const std::string& url) {
  const std::size_t colon = url.find("://");
  // An address without "://" gets an empty scheme and falls through to the throw.
  const std::string scheme = colon == std::string::npos ? "" : lowerAscii(url.substr(0, colon));
  if (scheme == "https") return;
  if (scheme == "http") {
    std::string authority = url.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) authority = authority.substr(authority.rfind('@') + 1);
    const std::string host =
        lowerAscii(authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                            : authority.substr(0, authority.find(':')));
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return;
  }
  throw base::HttpError("refused to send to " + withoutQuery(url) +
                        ": only https (or http to this machine) is allowed");
}

std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

AuthedHttp::AuthedHttp(PlatformConfig config, std::shared_ptr<MultiAccountTokenStore> tokenStore,
                       std::function<void()> onRefreshFailed, std::shared_ptr<base::HttpClient> client,
                       Limits limits, std::function<WallTime()> now)
    : config_(std::move(config)),
      tokenStore_(std::move(tokenStore)),
      onRefreshFailed_(std::move(onRefreshFailed)),
      client_ptr_(std::move(client)),
      limits_(limits),
      now_(std::move(now)) {}

base::HttpClient& AuthedHttp::client_() {
  // Once close() has dropped the pointer, a call that gets as far as sending fails with HttpError
  // instead of dereferencing null.
  if (!client_ptr_) throw base::HttpError("the platform client is closed");
  return *client_ptr_;
}

void AuthedHttp::close() { client_ptr_.reset(); }

void AuthedHttp::info_(const std::string& line) {
  // The observer comes first, so it has the line even when the logger throws. A StateError from
  // logging is swallowed so that it cannot fail the request being logged.
  if (lineObserver) lineObserver(line);
  try {
    log().info(line);
  } catch (const app::StateError&) {
  }
}

void AuthedHttp::warning_(const std::string& line) {
  if (lineObserver) lineObserver(line);
  try {
    log().warning(line);
  } catch (const app::StateError&) {
  }
}

bool AuthedHttp::isAuthEndpoint_(const std::string& path) {
  // rfind with position 0 is a prefix test. Matching paths opt out of refreshing, so a 401 from
  // "/auth/me" goes back to the caller as it is.
  return path.rfind("/auth/", 0) == 0 || path.rfind("/oauth2/", 0) == 0;
}

std::string AuthedHttp::apiUri(const std::string& path, const std::optional<TextMap>& query) const {
  const std::string uri = config_.normalizedApiBaseUrl() + path;
  // An absent query and an empty one both leave the address as joined.
  if (!query || query->empty()) return uri;
  return base::replaceQuery(uri, *query);
}

base::Future<base::HttpHeaderList> AuthedHttp::buildHeaders(bool auth, const TextMap& extraGiven, bool hasBody) {
  // A coroutine keeps only the reference for such a parameter, so the map is copied before the
  // token read can suspend; the caller's map may be gone by the time it resumes.
  const TextMap extra = extraGiven;
  base::HttpHeaderList headers{{"Accept", "application/json"}};
  if (hasBody) headers.emplace_back("Content-Type", "application/json");
  if (auth) {
    base::Future<std::optional<PlatformTokens>> read = tokenStore_->read();
    const std::optional<PlatformTokens> tokens = co_await read;
    if (tokens && !tokens->accessToken.empty()) {
      headers.emplace_back("Authorization", tokens->tokenType + " " + tokens->accessToken);
    }
  }
  for (const auto& [name, value] : extra) {
    // Extra headers replace built-in ones whatever their case: an extra "accept" removes "Accept",
    // and an extra "authorization" displaces the bearer token.
    std::erase_if(headers, [&](const auto& header) { return lowerAscii(header.first) == lowerAscii(name); });
    headers.emplace_back(name, value);
  }
  co_return headers;
}

base::Future<base::HttpResponse> AuthedHttp::sendRaw(ApiCall call) {
  return sendRaw_(std::move(call), Kind::json);
}

base::Future<base::HttpResponse> AuthedHttp::sendRaw_(ApiCall call, Kind kind) {
  static const char* const methods[] = {"GET", "POST", "PATCH", "PUT", "DELETE"};
  // The comparison is case-sensitive, so "get" is rejected.
  if (std::find(std::begin(methods), std::end(methods), call.method) == std::end(methods)) {
    throw std::invalid_argument("Unsupported method: " + call.method);
  }
  const bool refreshable = call.auth && !isAuthEndpoint_(call.path);
  if (refreshable) {
    // Best effort: if this refresh fails, the call still goes out with the stored token, and a 401
    // then leads to another attempt.
    base::Future<void> fresh = ensureFresh_();
    co_await fresh;
  }
  base::Future<base::HttpResponse> first = dispatch_(call, kind);
  base::HttpResponse response = co_await first;
  // dispatch_ builds the headers anew, so the second request picks up the token tryRefresh_ has
  // just stored. A second 401 is returned rather than retried, which rules out a loop.
  if (response.statusCode == 401 && refreshable) {
    base::Future<bool> refreshed = tryRefresh_();
    if (co_await refreshed) {
      base::Future<base::HttpResponse> again = dispatch_(call, kind);
      response = co_await again;
    }
  }
  co_return response;
}

base::Future<base::HttpResponse> AuthedHttp::dispatch_(const ApiCall& callGiven, Kind kind) {
  // Copied for the same reason as the map in buildHeaders: the call is still needed after the
  // first suspension.
  const ApiCall call = callGiven;
  const std::string uri = apiUri(call.path, call.query);
  requireSecureUrl(uri);
  const bool sendsBody = call.bodyJson && call.method != "GET";
  base::Future<base::HttpHeaderList> built = buildHeaders(call.auth, call.headers, call.bodyJson.has_value());
  base::HttpRequest request;
  request.method = call.method;
  request.url = uri;
  request.headers = co_await built;
  if (sendsBody) request.body = call.bodyJson;
  request.followRedirects = false;
  // JSON calls are limited as a whole, transfers only by silence. With the default 30 seconds, a
  // download may run for minutes as long as bytes keep arriving.
  if (kind == Kind::json)
    request.totalTimeout = limits_.callTimeout;
  else
    request.stallTimeout = limits_.transferStall;
  base::Future<base::HttpResponse> sent = client_().send(std::move(request));
  base::HttpResponse response = co_await sent;
  logOutcome_(call.method, uri, response);
  co_return response;
}

void AuthedHttp::logOutcome_(const std::string& method, const std::string& uri,
                             const base::HttpResponse& response) {
  const std::string line = method + " " + uri + " \u2192 " + std::to_string(response.statusCode);
  if (isSuccessStatus(response.statusCode)) {
    info_(line);
    return;
  }
  const PlatformApiException problem = problemOfResponse(response);
  std::vector<std::string> parts;
  // The code is preferred and the title is only a fallback. Code "bad_name" with violations "a"
  // and "b" makes the line end in "bad_name; a; b".
  if (problem.code)
    parts.push_back(*problem.code);
  else if (problem.title)
    parts.push_back(*problem.title);
  parts.insert(parts.end(), problem.violations.begin(), problem.violations.end());
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "; ") + part;
  warning_(parts.empty() ? line : line + " " + joined);
}

base::Future<base::Json> AuthedHttp::sendJson(ApiCall call) {
  base::Future<base::HttpResponse> sent = sendRaw(std::move(call));
  const base::HttpResponse response = co_await sent;
  if (!isSuccessStatus(response.statusCode)) throw problemOfResponse(response);
  // An empty body, as with a 204, is not valid JSON, so it is answered as null before the parser
  // sees it.
  if (response.body.empty()) co_return base::Json();
  co_return base::parseJson(response.body);
}

base::Future<void> AuthedHttp::ensureFresh_() {
  base::Future<std::optional<PlatformTokens>> read = tokenStore_->read();
  const std::optional<PlatformTokens> tokens = co_await read;
  // Needs both a refresh token and an expired access token. The outcome of the refresh is dropped
  // on purpose, as callers go on with whatever is stored.
  if (tokens && !tokens->refreshToken.empty() && tokens->isExpired(now_())) {
    base::Future<bool> refreshed = tryRefresh_();
    (void)co_await refreshed;
  }
}

// Returns true once new tokens are in the store, and false for a missing refresh token or a failed
// refresh; failures of the refresh itself are not thrown. The first caller starts the request and
// later ones await the same future.
base::Future<bool> AuthedHttp::tryRefresh_() {
  base::Future<std::optional<PlatformTokens>> read = tokenStore_->read();
  const std::optional<PlatformTokens> tokens = co_await read;
  if (!tokens || tokens->refreshToken.empty()) co_return false;
  if (!inFlightRefresh_) {
    ++refreshSerial_;
    inFlightRefresh_ = doRefresh_(tokens->refreshToken);
  }
  // Remembers which refresh this waiter joined. If waiters A and B share number 1, and A clears it
  // before someone starts number 2, B sees 1 against 2 and leaves the newer one alone.
  const int serial = refreshSerial_;
  // A local copy, because another waiter may reset the member while this one is suspended.
  const base::Future<PlatformTokens> refresh = *inFlightRefresh_;
  std::optional<PlatformTokens> fresh;
  bool rejected = false;
  try {
    fresh = co_await refresh;
  } catch (const PlatformApiException& problem) {
    // Only a 401 to the refresh itself counts as a rejection and runs onRefreshFailed_. A timeout
    // or a 500 just returns false.
    rejected = problem.status == 401;
  } catch (...) {
  }
  if (!fresh) {
    if (serial == refreshSerial_) inFlightRefresh_.reset();
    if (rejected && onRefreshFailed_) onRefreshFailed_();
    co_return false;
  }
  base::Future<void> written = tokenStore_->write(*fresh);
  // The shared refresh is cleared only after this write. A caller arriving meanwhile still reads
  // the old tokens, and joins this refresh instead of sending the used refresh token again.
  co_await written;
  if (serial == refreshSerial_) inFlightRefresh_.reset();
  co_return true;
}

// Talks to the client directly instead of through sendRaw_, so a refresh cannot trigger another
// one and carries no bearer token. The log line names the address but not the token.
base::Future<PlatformTokens> AuthedHttp::doRefresh_(std::string refreshToken) {
  const std::string uri = apiUri("/auth/refresh", std::nullopt);
  info_("POST " + uri + " (token refresh)");
  requireSecureUrl(uri);
  base::Json body = base::Json::object();
  body["refresh_token"] = std::move(refreshToken);
  base::HttpRequest request;
  request.method = "POST";
  request.url = uri;
  request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  request.body = base::writeCompactJson(body);
  request.followRedirects = false;
  request.totalTimeout = limits_.callTimeout;
  base::Future<base::HttpResponse> sent = client_().send(std::move(request));
  const base::HttpResponse response = co_await sent;
  if (!isSuccessStatus(response.statusCode)) throw problemOfResponse(response);
  const base::Json json = base::parseJson(response.body);
  // tryRefresh_ treats this as a failed refresh without a rejection, so onRefreshFailed_ does not
  // run for a malformed answer.
  if (!json.is_object()) throw std::runtime_error("the token refresh answer is not a JSON object");
  co_return PlatformTokens::fromAuthJson(json, now_());
}

base::Future<std::optional<std::string>> AuthedHttp::freshAccessToken(std::optional<std::string> staleToken) {
  if (!staleToken) {
    base::Future<void> fresh = ensureFresh_();
    co_await fresh;
  } else {
    base::Future<std::optional<PlatformTokens>> read = tokenStore_->read();
    const std::optional<PlatformTokens> tokens = co_await read;
    // A stored token that differs from the stale one means a newer one is already there, so no
    // refresh is needed: a caller holding "t1" while "t2" is stored simply gets "t2".
    if (tokens && tokens->accessToken == *staleToken) {
      base::Future<bool> refreshed = tryRefresh_();
      (void)co_await refreshed;
    }
  }
  // Read again because a refresh may have replaced the tokens. If it failed, this still returns
  // the stored access token, which can be the stale one.
  base::Future<std::optional<PlatformTokens>> reread = tokenStore_->read();
  const std::optional<PlatformTokens> tokens = co_await reread;
  if (!tokens || tokens->accessToken.empty()) co_return std::nullopt;
  co_return tokens->accessToken;
}

base::Future<std::string> AuthedHttp::getBytes(std::string path) {
  ApiCall call;
  call.path = std::move(path);
  base::Future<base::HttpResponse> sent = sendRaw_(std::move(call), Kind::transfer);
  base::HttpResponse response = co_await sent;
  const int status = response.statusCode;
  // Other redirects, such as 301 and 308, fall through to the status check and throw.
  if (status == 302 || status == 303 || status == 307) {
    const std::string location = responseHeader(response, "location");
    if (location.empty()) {
      PlatformApiException problem(status);
      problem.detail = "redirect without a location";
      throw problem;
    }
    // The location must be absolute: "/files/1" has no scheme and is refused here.
    requireSecureUrl(location);
    base::HttpRequest request;
    request.url = location;
    // A second redirect is not followed either and ends as a PlatformApiException. This request
    // gets no headers, so the bearer token stays with the platform.
    request.followRedirects = false;
    request.stallTimeout = limits_.transferStall;
    base::Future<base::HttpResponse> followed = client_().send(std::move(request));
    response = co_await followed;
  }
  if (!isSuccessStatus(response.statusCode)) throw problemOfResponse(response);
  co_return response.bytes.empty() ? response.body : response.bytes;
}

base::Future<void> AuthedHttp::putToStorage(std::string url, std::string bytes) {
  // Logged before the bytes are moved away, while their size can still be read. The query is left
  // out of the line.
  info_("PUT " + withoutQuery(url) + " (" + std::to_string(bytes.size()) + " bytes \u2192 storage)");
  requireSecureUrl(url);
  base::HttpRequest request;
  request.method = "PUT";
  request.url = std::move(url);
  // No Authorization header is set, so the platform's token does not reach the storage host.
  request.headers = {{"Content-Type", "application/octet-stream"}};
  request.body = std::move(bytes);
  request.followRedirects = false;
  request.stallTimeout = limits_.transferStall;
  base::Future<base::HttpResponse> sent = client_().send(std::move(request));
  const base::HttpResponse response = co_await sent;
  if (!isSuccessStatus(response.statusCode)) throw problemOfResponse(response);
}

}  // namespace tovik::platform
