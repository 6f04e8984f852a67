#include "preview_engine/client/preview_http_client.h"

#include <chrono>

#include "app/http/http_mock_store.h"
#include "base/async/exception_text.h"
#include "base/async/with_timeout.h"
#include "base/http/http_client.h"
#include "base/json/json.h"
#include "preview_engine/client/recorded_answer_redaction.h"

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

// The requests are taken by value: a caller may hand temporaries that are gone before the
// answer comes.
base::Future<render::TovikHttpResponse> sendThroughPlatform(std::shared_ptr<base::HttpClient> platform,
                                                            std::string method, std::string url,
                                                            render::TovikHttpRequestOptions options) {
  base::HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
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
        co_await base::withTimeout(platform->send(std::move(request)), std::chrono::seconds(10));
    co_return render::TovikHttpResponse{response.statusCode, response.body};
  } catch (...) {
    failure = base::exceptionText(std::current_exception());
  }
  base::Json error = base::Json::object();
  error["error"] = failure;
  co_return render::TovikHttpResponse{0, base::writeCompactJson(error)};
}

base::Future<render::TovikHttpResponse> sendAndRecord(std::shared_ptr<render::TovikHttpClientInterface> inner,
                                                      std::shared_ptr<app::HttpMockStore> mocks, std::string method,
                                                      std::string url, render::TovikHttpRequestOptions options) {
  render::TovikHttpResponse response = co_await inner->send(method, url, options);
  // What a sign-in answered is kept without its credentials, or not at all.
  if (std::optional<render::TovikHttpResponse> kept = recordableAnswer(options, response))
    co_await mocks->record(method, url, *kept);
  co_return response;
}

}  // namespace

base::Future<render::TovikHttpResponse> PreviewHttpClient::send(const std::string& method, const std::string& url,
                                                                const render::TovikHttpRequestOptions& options) {
  return sendThroughPlatform(platform_, method, url, options);
}

base::Future<render::TovikHttpResponse> RecordingTovikHttpClient::send(const std::string& method,
                                                                       const std::string& url,
                                                                       const render::TovikHttpRequestOptions& options) {
  return sendAndRecord(inner_, mocks_, method, url, options);
}

}  // namespace tovik::preview_engine
