#pragma once

#include <memory>

#include "base/http/http_client.h"

namespace base {

// The platform HTTP client: libcurl's multi interface driven by the current event loop, with
// TLS verification on. Only http and https URLs are sent, and redirects (followed up to five
// times) may only lead to http or https. Requests still running when the client is destroyed
// fail with BrokenPromise.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Throws nothing: a refused request fails its future with HttpError.
  Future<HttpResponse> send(HttpRequest request) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace base
