/*
 * Tries the stored mocks before the inner client. send passes copies to the answer coroutine,
 * which skips the store for service URLs, returns a found mock without calling the inner client,
 * and otherwise awaits that client's response. Nothing is recorded here.
 */
#include "app/http/mock_tovik_http_client.h"

#include <utility>

#include "app/http/http_mock_store.h"

namespace tovik::app {

MockTovikHttpClient::MockTovikHttpClient(std::shared_ptr<render::TovikHttpClientInterface> inner,
                                         std::shared_ptr<HttpMockStore> store,
                                         std::vector<std::string> serviceUrls)
    : inner_(std::move(inner)), store_(std::move(store)) {
  for (std::string& url : serviceUrls) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    // A URL made only of slashes is trimmed to nothing and dropped; kept as an empty prefix, it
    // would match every URL that starts with "/".
    if (!url.empty()) serviceUrls_.push_back(std::move(url));
  }
}

bool MockTovikHttpClient::isServiceUrl(const std::string& url) const {
  for (const std::string& service : serviceUrls_) {
    if (url.compare(0, service.size(), service) != 0) continue;
    if (url.size() == service.size()) return true;
    const char next = url[service.size()];
    if (next == '/' || next == '?' || next == '#') return true;
  }
  return false;
}

base::Future<render::TovikHttpResponse> MockTovikHttpClient::send(
    const std::string& method, const std::string& url, const render::TovikHttpRequestOptions& options) {
  return answer(method, url, options);
}

base::Future<render::TovikHttpResponse> MockTovikHttpClient::answer(std::string method, std::string url,
                                                                    render::TovikHttpRequestOptions options) {
  if (!isServiceUrl(url)) {
    std::optional<render::TovikHttpResponse> mocked = co_await store_->lookup(method, url);
    if (mocked) co_return std::move(*mocked);
  }
  co_return co_await inner_->send(method, url, options);
}

}  // namespace tovik::app
