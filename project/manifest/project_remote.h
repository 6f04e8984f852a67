#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// The "remote" section: the link to the project in the maker's cloud.
struct ProjectRemote {
  std::string projectId;
  std::optional<std::string> orgId;
  std::optional<std::string> host;
  std::optional<std::string> name;
  std::optional<std::string> slug;
  std::optional<std::string> contentBaseUrl;

  // Absent without an object holding a non-empty "projectId"; an optional field holding a
  // value that is not a text fails the read with a FormatError.
  static std::optional<ProjectRemote> fromJson(const base::Json& value);
  base::Json toJson() const;

  std::size_t hash() const;
  bool operator==(const ProjectRemote&) const = default;
};

}  // namespace tovik::project

template <>
struct std::hash<tovik::project::ProjectRemote> {
  std::size_t operator()(const tovik::project::ProjectRemote& remote) const { return remote.hash(); }
};
