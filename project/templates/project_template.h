#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The model of a template folder's template.json.
struct ProjectTemplate {
  std::string id;
  std::string name;
  std::string description;
  std::vector<std::string> tags;
  std::optional<std::string> icon;
  std::optional<std::string> group;
  std::int64_t order = 0;
  std::optional<std::string> level;

  // Fails with a FormatError when "id" is not a non-empty text.
  static ProjectTemplate fromJson(const base::Json& object);
  base::Json toJson() const;

  bool operator==(const ProjectTemplate&) const = default;
};

}  // namespace tovik::project
