#pragma once

#include <memory>

#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/runtime/hosts/tovik_http_headers_interface.h"

namespace base {
class HttpClient;
}
namespace tovik::app {
class HttpMockStore;
}

namespace tovik::preview_engine {

// A document's requests in the preview, sent by the platform client. Never throws: a bad URL,
// a time-out of 10 s or a network error gives status 0 and {"error": the failure's text}.
class PreviewHttpClient final : public render::TovikHttpClientInterface {
 public:
  explicit PreviewHttpClient(std::shared_ptr<base::HttpClient> platform) : platform_(std::move(platform)) {}
  base::Future<render::TovikHttpResponse> send(const std::string& method, const std::string& url,
                                               const render::TovikHttpRequestOptions& options) override;

 private:
  std::shared_ptr<base::HttpClient> platform_;
};

// Sends through the inner client and has the mock store record the answer, so that the studio
// later finds it among the project's mocks.
class RecordingTovikHttpClient final : public render::TovikHttpClientInterface {
 public:
  RecordingTovikHttpClient(std::shared_ptr<render::TovikHttpClientInterface> inner,
                           std::shared_ptr<app::HttpMockStore> mocks)
      : inner_(std::move(inner)), mocks_(std::move(mocks)) {}
  base::Future<render::TovikHttpResponse> send(const std::string& method, const std::string& url,
                                               const render::TovikHttpRequestOptions& options) override;

 private:
  std::shared_ptr<render::TovikHttpClientInterface> inner_;
  std::shared_ptr<app::HttpMockStore> mocks_;
};

// The preview keeps no default headers.
class PreviewStubHttpHeaders final : public render::TovikHttpHeadersInterface {
 public:
  void setHeader(const std::string&, const std::string&) override {}
};

}  // namespace tovik::preview_engine
