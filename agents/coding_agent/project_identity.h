#pragma once

// What tells one project apart from another that later stands in the same folder: an id the
// studio writes into the project's .tovik/ folder, and the url of its git "origin" remote. A
// store that remembers a decision for a project keeps both beside the folder and holds the
// decision only while they still match.

#include <optional>
#include <string>

namespace tovik::agents {

// The id the studio wrote into the project (32 lower-case hex digits); none when it has none or
// it is not one of ours.
std::optional<std::string> readProjectId(const std::string& folder);
// The project's id, written first when it has none. Throws FileError when it cannot be written.
std::string ensureProjectId(const std::string& folder);
// The url of the "origin" remote in the repository's own config; empty without one.
std::string gitOrigin(const std::string& folder);

}  // namespace tovik::agents
