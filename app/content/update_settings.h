#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::app {

// When a revision that a check installed is applied to the running interface.
enum class UpdatePolicy { onNextLaunch, immediate, prompt, manual };

const char* textOf(UpdatePolicy policy);
// Exact, case-sensitive; anything else is onNextLaunch.
UpdatePolicy tryParseUpdatePolicy(const std::optional<std::string>& text);

struct UpdateSettings {
  UpdatePolicy policy = UpdatePolicy::onNextLaunch;
  std::chrono::milliseconds applyWindow{2000};
  // None: no polling.
  std::optional<std::chrono::minutes> pollInterval;

  // Never fails: what is missing or unusable keeps its default.
  static UpdateSettings fromJson(const base::Json& json);
  bool operator==(const UpdateSettings&) const = default;
};

}  // namespace tovik::app
