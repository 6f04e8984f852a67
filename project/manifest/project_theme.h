#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The theme file per mode, paths relative to the project folder; at least one is present.
struct ProjectTheme {
  std::optional<std::string> light;
  std::optional<std::string> dark;

  // A non-empty text names one file for both modes; an object names each mode. Never fails.
  static std::optional<ProjectTheme> fromJson(const base::Json& value);
  // One text when both modes share a file, else an object.
  base::Json toJson() const;
  std::string toString() const;

  bool operator==(const ProjectTheme&) const = default;
};

}  // namespace tovik::project
