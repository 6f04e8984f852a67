#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/http/http_client.h"

namespace base {

// Given up on by whoever sent a request: its exchange ends at once, its answer's wait too.
class HttpGiveUp {
 public:
  bool givenUp() const { return givenUp_; }
  void giveUp();
  // `told` runs once when it is given up on, or at once when it already is.
  void whenGivenUp(std::function<void()> told);

 private:
  bool givenUp_ = false;
  std::vector<std::function<void()>> told_;
};

// The platform HTTP client on a thread of its own: sending a large body, curl's work and reading
// the answer never hold the loop that sends. Answers, heads and body chunks come back to that
// loop, the one the client was made on and is used from; the caller's loop must outlive the
// exchanges it starts. Each exchange has a curl client of its own, which a give-up ends there.
class OffLoopHttpClient final : public HttpClient {
 public:
  explicit OffLoopHttpClient(CurlHttpClient::Options options = {});
  ~OffLoopHttpClient() override;
  OffLoopHttpClient(const OffLoopHttpClient&) = delete;
  OffLoopHttpClient& operator=(const OffLoopHttpClient&) = delete;

  Future<HttpResponse> send(HttpRequest request) override;
  Future<HttpStreamedResponse> sendStreamed(HttpRequest request) override;
  // As above; once `giveUp` is given up on, the wait for the head fails with HttpError at once,
  // and the exchange (its body's upload too) ends on its thread.
  Future<HttpStreamedResponse> sendStreamed(HttpRequest request, std::shared_ptr<HttpGiveUp> giveUp);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace base
