#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The "brandKit" section: the brand kit applied to the project.
struct ArtifactRef {
  std::string uid;
  std::optional<std::int64_t> revision;
  std::optional<std::string> projectId;
  std::optional<std::string> host;

  // Absent without an object holding a non-empty "uid"; "projectId" or "host" holding a
  // value that is not a text fails the read with a FormatError.
  static std::optional<ArtifactRef> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const ArtifactRef&) const = default;
};

}  // namespace tovik::project
