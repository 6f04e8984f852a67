#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik::agents {

// Which project a completion is for, as the proxy is told in request headers.
struct ProjectIdentity {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> slug;
  std::optional<std::string> folder;

  bool operator==(const ProjectIdentity&) const = default;

  // From the folder's project.json; the empty identity when there is no such file.
  static ProjectIdentity read(const std::string& folder);
  // x-tovik-project-id, -name, -slug and -dir for the fields present, each URI-component encoded.
  std::vector<std::pair<std::string, std::string>> headers() const;
};

// UTF-8 with everything percent-encoded except letters, digits and - _ . ! ~ * ' ( ).
std::string encodeUriComponent(const std::string& text);

}  // namespace tovik::agents
