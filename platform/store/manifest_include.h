#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// A further manifest named by a manifest, followed only for the listed categories when it lists any.
struct ManifestInclude {
  std::string ref;
  std::optional<std::vector<std::string>> categories;

  // A text is a ref without filter; an object needs a non-empty text "ref".
  static std::optional<ManifestInclude> fromJson(const base::Json& json);
  base::Json toJson() const;
  bool follows(const std::string& category) const;
  bool operator==(const ManifestInclude&) const = default;
};

}  // namespace tovik::platform
