/*
 * Wraps another client and repeats a request while the answer is 503 and retries remain. Each wait
 * is a loop timer that completes a future, so the loop is free meanwhile.
 */
#include "base/http/retrying_http_client.h"

#include <cmath>
#include <utility>

namespace base {

namespace {

constexpr int kServiceUnavailable = 503;

Future<void> sleepFor(Duration delay) {
  // Shared with the timer's callback, which completes it after this function has returned.
  auto promise = std::make_shared<Promise<void>>();
  Future<void> done = promise->future();
  EventLoop::current().startTimer(delay, [promise] { promise->setValue(); });
  return done;
}

}  // namespace

RetryingHttpClient::RetryingHttpClient(std::unique_ptr<HttpClient> inner, int retries)
    : inner_(std::move(inner)), retries_(retries) {}

Duration RetryingHttpClient::delayBefore(int retry) {
  const double milliseconds = 500.0 * std::pow(1.5, retry);
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::milli>(milliseconds));
}

Future<HttpResponse> RetryingHttpClient::send(HttpRequest request) {
  // The frame holds the transport: the client's owner may replace it while an attempt or a wait runs.
  const std::shared_ptr<HttpClient> inner = inner_;
  const int retries = retries_;
  for (int attempt = 0;; ++attempt) {
    // The request is passed as a copy, since a later attempt needs it intact.
    HttpResponse response = co_await inner->send(request);
    // Attempts count from 0, so three retries allow four sends.
    if (response.statusCode != kServiceUnavailable || attempt >= retries) co_return response;
    co_await sleepFor(delayBefore(attempt));
  }
}

}  // namespace base
