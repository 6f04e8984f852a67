/*
 * Judges one failed answer without keeping state, so the caller must count the attempts and
 * remember whether the token was refreshed.
 */
#include "agents/http/deep_seek_retry_plan.h"

namespace tovik::agents {
namespace {

constexpr int kMostRetries = 3;
constexpr std::chrono::seconds kLongestWait{30};

}  // namespace

std::chrono::milliseconds retryBackoff(int attempt) { return std::chrono::milliseconds(400LL << attempt); }

RetryDecision planRetry(int attempt, bool canRefresh, const std::optional<std::string>& code,
                        bool alreadyRefreshed, std::optional<std::chrono::seconds> retryAfter,
                        int statusCode) {
  if (code == "billing_unavailable") return SurfaceError{};
  if (statusCode == 401) {
    if (canRefresh && !alreadyRefreshed) return RefreshTokenThenRetry{};
    return SurfaceError{};
  }
  const bool retryable = statusCode == 429 || (statusCode >= 500 && statusCode <= 599);
  // Attempts 0, 1 and 2 may be repeated; at attempt 3, 3 + 1 > 3 gives up.
  if (!retryable || attempt + 1 > kMostRetries) return SurfaceError{};
  const std::chrono::milliseconds wait =
      retryAfter ? std::chrono::milliseconds(*retryAfter) : retryBackoff(attempt);
  // A longer wait is not shortened: 30 s is waited, 31 s surfaces the error.
  if (wait > kLongestWait) return SurfaceError{};
  return WaitThenRetry{wait};
}

}  // namespace tovik::agents
