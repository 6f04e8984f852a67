#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The "update" section: how installed apps take new content.
struct ProjectUpdateSettings {
  std::optional<std::string> policy;
  std::optional<std::int64_t> intervalMinutes;
  std::optional<std::int64_t> applyWindowMs;

  // Absent when the value is not an object or all three fields come out absent. Never fails.
  static std::optional<ProjectUpdateSettings> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const ProjectUpdateSettings&) const = default;
};

}  // namespace tovik::project
