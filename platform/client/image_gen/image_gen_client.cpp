/*
 * Sends an image request as one HTTP POST, and as a second when the service refuses the first
 * token and a token provider exists. generate checks the request and the token's destination
 * before anything leaves, then send_ gets a token from bearer_, records it in lastToken_ and posts
 * the body. On the second attempt that recorded token goes back to the provider as the stale one.
 * A 200 answer goes to decode_; another status ends as ImageGenApiException.
 */
#include "platform/client/image_gen/image_gen_client.h"

#include "base/async/with_timeout.h"
#include "base/http/http_client.h"
#include "base/json/json.h"
#include "platform/client/image_gen/image_gen_errors.h"

namespace tovik::platform {
namespace {

std::string lowerText(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The scheme and host of an absolute URL, in lower case; empty parts when it has none.
std::pair<std::string, std::string> schemeAndHost(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return {};
  const std::string rest = url.substr(colon + 3);
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // User info is cut off up to the last '@', so the comparison sees the real host:
  // "localhost@Example:8443" ends as "example", not as "localhost...".
  authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
  std::string host;
  // A bracketed IPv6 host contains colons itself, so it ends at ']': "[::1]:8391" gives "[::1]".
  // With no closing bracket, npos + 1 wraps to 0 and the host is empty.
  if (!authority.empty() && authority.front() == '[') {
    host = authority.substr(0, authority.find(']') + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return {lowerText(url.substr(0, colon)), lowerText(host)};
}

}  // namespace

ImageGenClient::ImageGenClient(ImageGenConfig config, std::shared_ptr<base::HttpClient> http,
                               ImageTokenProvider tokens)
    : config_(std::move(config)), http_(std::move(http)), tokens_(std::move(tokens)) {}

void ImageGenClient::checkTokenDestination_() const {
  if (!tokens_) return;
  // The platform session's token must never cross the network in the clear.
  const auto [scheme, host] = schemeAndHost(config_.baseUrl);
  const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  if (scheme == "https" || (scheme == "http" && loopback)) return;
  throw ImageGenArgumentError("the platform token goes only to an https proxy_url, not to \"" +
                              config_.baseUrl + "\"");
}

base::Future<ImageGenResult> ImageGenClient::generate(ImageGenRequest request) {
  request.validate(config_);
  checkTokenDestination_();
  const std::string body = base::writeCompactJson(request.toWire());
  // Nothing has been refused yet, so no stale token is named. The body is built once and serves
  // both attempts.
  base::Future<base::HttpResponse> sent = send_(body, std::nullopt);
  const base::HttpResponse first = co_await sent;
  if (first.statusCode == 200) co_return decode_(first);
  ImageGenApiException failure(first.statusCode, first.body);
  // A 401 whose body says "billing_unavailable" is not of this kind, so it is not sent again.
  // Without a provider there is no newer token to try.
  if (failure.kind() != ImageGenErrorKind::unauthorized || !tokens_) throw failure;
  // There is no third attempt: a second refusal is thrown below, whatever its status.
  base::Future<base::HttpResponse> resent = send_(body, lastToken_);
  const base::HttpResponse second = co_await resent;
  if (second.statusCode == 200) co_return decode_(second);
  throw ImageGenApiException(second.statusCode, second.body);
}

base::Future<std::string> ImageGenClient::bearer_(std::optional<std::string> stale) {
  if (!tokens_) co_return config_.bearerToken;
  base::Future<std::optional<std::string>> renewed = tokens_(std::move(stale));
  const std::optional<std::string> token = co_await renewed;
  // An absent and an empty token both mean that no session exists; nothing is sent then.
  if (!token || token->empty()) throw ImageGenNotSignedInException();
  co_return *token;
}

base::Future<base::HttpResponse> ImageGenClient::send_(std::string body, std::optional<std::string> stale) {
  base::Future<std::string> bearer = bearer_(std::move(stale));
  const std::string token = co_await bearer;
  // Must be set before the request goes out, since generate reads it after a 401.
  lastToken_ = token;
  base::HttpRequest request;
  request.method = "POST";
  request.url = config_.uri();
  request.headers = {{"Content-Type", "application/json"},
                     {"Accept", "application/json"},
                     {"Authorization", "Bearer " + token}};
  request.body = std::move(body);
  // The transfer itself ends a little after the call's own time-out has answered.
  request.totalTimeout =
      std::chrono::duration_cast<std::chrono::milliseconds>(config_.timeout) + std::chrono::seconds(5);
  // With the default 180 seconds the caller gets the time-out at 180, while the transfer's own
  // limit is 185.
  base::Future<base::HttpResponse> answered =
      base::withTimeout(http_->send(std::move(request)), config_.timeout);
  co_return co_await answered;
}

ImageGenResult ImageGenClient::decode_(const base::HttpResponse& response) {
  // A 200 answer that is not a JSON object still fails as ImageGenApiException, with status 200
  // and kind other. The call to fromWire stands outside the try, so its std::invalid_argument
  // reaches the caller unchanged.
  base::Json json;
  try {
    json = base::parseJson(response.body);
  } catch (...) {
    throw ImageGenApiException(response.statusCode, response.body);
  }
  if (!json.is_object()) throw ImageGenApiException(response.statusCode, response.body);
  std::optional<std::string> requestId;
  for (const auto& [name, value] : response.headers) {
    // HTTP header names ignore case, so the name is lowered first. If the header repeats, the last
    // value wins.
    if (lowerText(name) == "x-request-id") requestId = value;
  }
  return ImageGenResult::fromWire(json, requestId);
}

}  // namespace tovik::platform
