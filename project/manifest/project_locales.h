#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

struct ProjectLocales {
  std::string defaultLocale;

  // A non-empty text, or an object with a non-empty "default". Never fails.
  static std::optional<ProjectLocales> fromJson(const base::Json& value);
  // Always an object with the single key "default".
  base::Json toJson() const;
  std::string toString() const;

  bool operator==(const ProjectLocales&) const = default;
};

}  // namespace tovik::project
