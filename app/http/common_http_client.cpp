/*
 * Builds a request URI from the optional base URL, the path and the query, then sends it through a
 * retrying client wrapped around a transport from the factory. Each verb method calls buildUri
 * first, so a malformed URL throws before anything is logged or sent, and then issue, which hands
 * the request to inner_. The factory is kept for the object's life because a change of base URL
 * builds a new inner client.
 */
#include "app/http/common_http_client.h"

#include <utility>

#include "base/http/curl_http_client.h"
#include "base/http/http_url.h"
#include "base/http/retrying_http_client.h"

namespace tovik::app {

namespace {

std::optional<std::string> withoutTrailingSlash(std::optional<std::string> url) {
  if (url && !url->empty() && url->back() == '/') url->pop_back();
  return url;
}

}  // namespace

CommonHttpClient::CommonHttpClient(std::optional<std::string> baseUrl, TransportFactory transport)
    : baseUrl_(withoutTrailingSlash(std::move(baseUrl))), transport_(std::move(transport)) {
  // Calling an empty std::function throws std::bad_function_call, so the default must be in place
  // before makeInner runs.
  if (!transport_) transport_ = [] { return std::make_unique<base::CurlHttpClient>(); };
  makeInner();
}

CommonHttpClient::~CommonHttpClient() = default;

void CommonHttpClient::makeInner() { inner_ = std::make_unique<base::RetryingHttpClient>(transport_(), 3); }

void CommonHttpClient::withBaseUrl(const std::string& baseUrl) {
  baseUrl_ = withoutTrailingSlash(baseUrl);
  makeInner();
}

std::string CommonHttpClient::buildUri(const std::string& pathOrUrl, const HttpQuery& query) const {
  std::string text = pathOrUrl;
  if (baseUrl_) text = *baseUrl_ + (text.rfind('/', 0) == 0 ? "" : "/") + text;
  if (!query.empty()) return base::replaceQuery(text, query);
  base::checkUrl(text);
  return text;
}

// Not a coroutine: the catch sees only what send throws while it is being called. A failure
// carried by the returned future reaches the code that awaits it and is not logged here.
base::Future<base::HttpResponse> CommonHttpClient::issue(const std::string& verb, const std::string& uri,
                                                         base::HttpRequest request) {
  log().info(verb + ": " + uri);
  try {
    return inner_->send(std::move(request));
  } catch (...) {
    log().error("ERROR " + verb + ": " + uri);
    throw;
  }
}

base::Future<base::HttpResponse> CommonHttpClient::get(const std::string& pathOrUrl,
                                                       const base::HttpHeaderList& headers,
                                                       const HttpQuery& query, const HttpLimits& limits) {
  const std::string uri = buildUri(pathOrUrl, query);
  base::HttpRequest request{"GET", uri, headers, std::nullopt};
  // Only get takes limits; the other verbs leave both timeouts at the request's defaults.
  request.totalTimeout = limits.total;
  request.stallTimeout = limits.stall;
  return issue("GET", uri, std::move(request));
}

base::Future<base::HttpResponse> CommonHttpClient::post(const std::string& pathOrUrl,
                                                        std::optional<std::string> body,
                                                        const base::HttpHeaderList& headers) {
  const std::string uri = buildUri(pathOrUrl);
  return issue("POST", uri, {"POST", uri, headers, std::move(body)});
}

base::Future<base::HttpResponse> CommonHttpClient::put(const std::string& pathOrUrl,
                                                       std::optional<std::string> body,
                                                       const base::HttpHeaderList& headers) {
  const std::string uri = buildUri(pathOrUrl);
  return issue("PUT", uri, {"PUT", uri, headers, std::move(body)});
}

base::Future<base::HttpResponse> CommonHttpClient::deleteRequest(const std::string& pathOrUrl,
                                                                 const base::HttpHeaderList& headers) {
  const std::string uri = buildUri(pathOrUrl);
  return issue("DELETE", uri, {"DELETE", uri, headers, std::nullopt});
}

}  // namespace tovik::app
