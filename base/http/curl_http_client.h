#pragma once

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "base/http/http_client.h"

namespace base {

// The platform HTTP client: libcurl's multi interface driven by the current event loop, with
// TLS verification on. Only http and https URLs are sent, and redirects (followed up to five
// times unless the request turns them off) may only lead to http or https. Requests still
// running when the client is destroyed fail with BrokenPromise.
class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    // Certificate authorities trusted instead of the system's; verification stays on.
    std::string caFile;
    // Asked before each connection, redirects included, with the address about to be connected
    // to; false refuses it (the request then fails as unable to connect).
    std::function<bool(const sockaddr& address)> admitsAddress;
  };

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Throws nothing: a refused request fails its future with HttpError.
  Future<HttpResponse> send(HttpRequest request) override;
  // The body is written chunk by chunk as it arrives, never held whole.
  Future<HttpResponse> sendToFile(HttpRequest request, HttpBodySink sink) override;
  // The request's stall limit counts here on the loop's clock: the exchange fails once no byte
  // has come for that long (time paused by the consumer does not count).
  Future<HttpStreamedResponse> sendStreamed(HttpRequest request) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace base
