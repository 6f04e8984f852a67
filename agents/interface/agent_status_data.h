#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::agents {

// The coding agent's one-line terminal status, read into its parts (texts as the line shows them).
struct AgentStatusData {
  std::string phase;
  std::optional<std::string> elapsed;
  std::optional<std::string> up;
  std::optional<std::string> down;
  std::optional<std::string> rate;
  bool isRetry = false;
  std::optional<std::string> retryAttempt;

  bool operator==(const AgentStatusData&) const = default;
  std::size_t hash() const;
};

// "Thinking" with seconds, token counts and rate, or "Retrying" with seconds and the attempt.
AgentStatusData parseAgentStatus(std::string_view line);
// 999, 1k, 1.2k, 1.3k for 1250, 2k for 1950.
std::string formatTokens(std::int64_t count);
// 45s, 1m 1s, 1h 2m.
std::string formatElapsed(std::chrono::nanoseconds duration);

}  // namespace tovik::agents
