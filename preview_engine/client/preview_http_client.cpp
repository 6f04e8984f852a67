#include "preview_engine/client/preview_http_client.h"

#include <chrono>

#include "app/http/http_mock_store.h"
#include "base/async/exception_text.h"
#include "base/async/with_timeout.h"
#include "base/http/http_client.h"
#include "base/json/json.h"

namespace tovik::preview_engine {
namespace {

bool previewHttpHasContentType(const base::HttpHeaderList& headers) {
  for (const auto& [name, value] : headers) {
    std::string lower = name;
    for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "content-type") return true;
  }
  return false;
}

}  // namespace

base::Future<render::TovikHttpResponse> PreviewHttpClient::send(const std::string& method, const std::string& url,
                                                                const render::TovikHttpRequestOptions& options) {
  base::HttpRequest request;
  request.method = method;
  request.url = url;
  if (options.headers) {
    for (const auto& [name, value] : *options.headers) request.headers.emplace_back(name, value);
  }
  if (options.body) {
    if (!previewHttpHasContentType(request.headers))
      request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    request.body = options.body;
  }
  std::string failure;
  try {
    const base::HttpResponse response =
        co_await base::withTimeout(platform_->send(std::move(request)), std::chrono::seconds(10));
    co_return render::TovikHttpResponse{response.statusCode, response.body};
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  base::Json error = base::Json::object();
  error["error"] = failure;
  co_return render::TovikHttpResponse{0, base::writeCompactJson(error)};
}

base::Future<render::TovikHttpResponse> RecordingTovikHttpClient::send(const std::string& method,
                                                                       const std::string& url,
                                                                       const render::TovikHttpRequestOptions& options) {
  render::TovikHttpResponse response = co_await inner_->send(method, url, options);
  co_await mocks_->record(method, url, response);
  co_return response;
}

}  // namespace tovik::preview_engine
