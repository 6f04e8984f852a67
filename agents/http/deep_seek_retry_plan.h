#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace tovik::agents {

// Give up and fail with the answer's error.
struct SurfaceError {
  bool operator==(const SurfaceError&) const = default;
};
// Ask the token provider for a fresh token and try again.
struct RefreshTokenThenRetry {
  bool operator==(const RefreshTokenThenRetry&) const = default;
};
struct WaitThenRetry {
  std::chrono::milliseconds wait;
  bool operator==(const WaitThenRetry&) const = default;
};

using RetryDecision = std::variant<SurfaceError, RefreshTokenThenRetry, WaitThenRetry>;

// What to do after an answer other than 200 to the request numbered `attempt` (from 0): one
// token refresh after 401; 429 and 5xx up to three more times after 400, 800 and 1600 ms, or the
// server's Retry-After when it asks for no more than 30 s.
RetryDecision planRetry(int attempt, bool canRefresh, const std::optional<std::string>& code,
                        bool alreadyRefreshed, std::optional<std::chrono::seconds> retryAfter,
                        int statusCode);

// 400 ms doubled for each attempt.
std::chrono::milliseconds retryBackoff(int attempt);

}  // namespace tovik::agents
