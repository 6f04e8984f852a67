/*
 * Reads the update settings from JSON and converts policies to and from their text. Each field is
 * read on its own, so one unusable value leaves the others in effect.
 */
#include "app/content/update_settings.h"

#include <cmath>

#include "base/json/json.h"

namespace tovik::app {
namespace {

// A number truncated to an integer; none for anything else or a value out of range.
std::optional<std::int64_t> truncatedSetting(const base::Json& object, std::string_view key) {
  const std::optional<double> number = base::getDouble(object, key);
  // NaN needs the finite test, since it compares false with the limit. The limit also keeps the
  // cast below within the range of int64, outside which it is undefined.
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 1.0e15) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*number));
}

}  // namespace

const char* textOf(UpdatePolicy policy) {
  switch (policy) {
    case UpdatePolicy::onNextLaunch: return "onNextLaunch";
    case UpdatePolicy::immediate: return "immediate";
    case UpdatePolicy::prompt: return "prompt";
    case UpdatePolicy::manual: return "manual";
  }
  return "onNextLaunch";
}

UpdatePolicy tryParseUpdatePolicy(const std::optional<std::string>& text) {
  if (!text) return UpdatePolicy::onNextLaunch;
  // A new policy must be added to this list as well as to textOf, or its text reads as
  // onNextLaunch.
  for (UpdatePolicy policy : {UpdatePolicy::onNextLaunch, UpdatePolicy::immediate, UpdatePolicy::prompt, UpdatePolicy::manual}) {
    if (*text == textOf(policy)) return policy;
  }
  return UpdatePolicy::onNextLaunch;
}

UpdateSettings UpdateSettings::fromJson(const base::Json& json) {
  UpdateSettings settings;
  if (!json.is_object()) return settings;
  settings.policy = tryParseUpdatePolicy(base::getString(json, "policy"));
  if (const auto window = truncatedSetting(json, "applyWindowMs")) settings.applyWindow = std::chrono::milliseconds(*window);
  // Tested after truncation, so 0.5 becomes 0 and leaves polling off, as do negative numbers.
  if (const auto minutes = truncatedSetting(json, "intervalMinutes"); minutes && *minutes > 0) {
    settings.pollInterval = std::chrono::minutes(*minutes);
  }
  return settings;
}

}  // namespace tovik::app
