/*
 * Reads a terminal status line into its parts and formats token counts and durations for display.
 * parseAgentStatus first picks the retry or thinking form by plain substring search, then runs
 * only that form's patterns. A part the line lacks stays absent; it is not treated as an error.
 */
#include "agents/interface/agent_status_data.h"

#include <cmath>
#include <functional>

#include "base/json/json.h"
#include "base/regex/js_regex.h"
#include "project/manifest/hash_combine.h"

namespace tovik::agents {
namespace {

struct StatusPatterns {
  base::JsRegex elapsed = base::JsRegex::compile(R"((\d+s))");
  base::JsRegex up = base::JsRegex::compile(R"(↑\s*([\d.]+k?))");
  base::JsRegex down = base::JsRegex::compile(R"(↓\s*([\d.]+k?))");
  base::JsRegex rate = base::JsRegex::compile(R"(([\d.]+k?)\s*tok/s)");
  base::JsRegex retryAttempt = base::JsRegex::compile(R"(attempt\s*(\d+/\d+))");
  base::JsRegex retryElapsed = base::JsRegex::compile(R"(in (\d+s))");
};

// Compiled once, on first use.
const StatusPatterns& patterns() {
  // The language guarantees a single initialization here even when several threads make the first
  // call together.
  static const StatusPatterns compiled;
  return compiled;
}

std::optional<std::string> firstCapture(const base::JsRegex& pattern, std::string_view line) {
  std::optional<base::JsMatch> match = pattern.exec(line);
  if (!match) return std::nullopt;
  // Group 1 leaves out the arrow or words around the value: "↓ 1.2k" gives "1.2k".
  return match->group(1);
}

}  // namespace

std::size_t AgentStatusData::hash() const {
  std::size_t seed = 0;
  const std::string none = "\x01none";
  project::hashCombine(seed, phase);
  project::hashCombine(seed, elapsed.value_or(none));
  project::hashCombine(seed, up.value_or(none));
  project::hashCombine(seed, down.value_or(none));
  project::hashCombine(seed, rate.value_or(none));
  project::hashCombine(seed, isRetry);
  project::hashCombine(seed, retryAttempt.value_or(none));
  return seed;
}

AgentStatusData parseAgentStatus(std::string_view line) {
  const StatusPatterns& found = patterns();
  AgentStatusData data;
  if (line.find("Retrying") != std::string_view::npos ||
      line.find("error attempt") != std::string_view::npos) {
    data.phase = "Retrying";
    data.isRetry = true;
    // This pattern wants "in " ahead of the seconds: "in 5s" gives "5s". Token counts and rate
    // stay absent for a retry.
    data.elapsed = firstCapture(found.retryElapsed, line);
    data.retryAttempt = firstCapture(found.retryAttempt, line);
    return data;
  }
  // Any other line, even an empty one, ends up as Thinking, with the parts it doesn't show left
  // absent.
  data.phase = "Thinking";
  data.elapsed = firstCapture(found.elapsed, line);
  data.down = firstCapture(found.down, line);
  data.up = firstCapture(found.up, line);
  data.rate = firstCapture(found.rate, line);
  return data;
}

std::string formatTokens(std::int64_t count) {
  if (count < 1000) return std::to_string(count);
  // std::round takes halves away from zero.
  const double tenths = std::round(static_cast<double>(count) / 100.0);
  // 1250 gives 12.5, rounded to 13, so 1.3; 1950 gives 19.5, rounded to 20, so 2.0, which the next
  // check prints without a decimal.
  const double thousands = tenths / 10.0;
  if (thousands == std::floor(thousands)) return std::to_string(static_cast<std::int64_t>(thousands)) + "k";
  std::string text = base::formatJsonReal(thousands);
  return text + "k";
}

std::string formatElapsed(std::chrono::nanoseconds duration) {
  const std::int64_t hours = std::chrono::duration_cast<std::chrono::hours>(duration).count();
  const std::int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
  // The three counts are totals, not clock parts: 3720 seconds are 1 hour and also 62 minutes, and
  // 62 - 60 leaves "1h 2m". From one hour up the seconds are dropped.
  if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes - 60 * hours) + "m";
  if (minutes < 1) return std::to_string(seconds) + "s";
  return std::to_string(minutes) + "m " + std::to_string(seconds - 60 * minutes) + "s";
}

}  // namespace tovik::agents
