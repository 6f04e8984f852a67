#pragma once

#include <memory>

#include "base/http/http_client.h"
#include "base/loop/clock.h"

namespace base {

// Sends again when the answer is 503, after 500 ms × 1.5ⁿ before retry n (500, 750, 1125 ms
// with three retries). Errors are never retried; after the last attempt its answer is returned
// whatever its status. The waits run on the loop's clock.
class RetryingHttpClient final : public HttpClient {
 public:
  explicit RetryingHttpClient(std::unique_ptr<HttpClient> inner, int retries = 3);

  Future<HttpResponse> send(HttpRequest request) override;

  // The wait before retry `retry` (counting from 0).
  static Duration delayBefore(int retry);

 private:
  std::shared_ptr<HttpClient> inner_;
  int retries_;
};

}  // namespace base
