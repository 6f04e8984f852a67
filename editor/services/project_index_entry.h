#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "editor/core/project/editor_time.h"

namespace tovik::editor {

// One project the studio knows: what can be read cheaply from its project.json and git metadata.
// Local entries have a path; a missing one keeps what was read before; a cloud-only one has an
// empty path.
struct ProjectIndexEntry {
  std::string path;
  std::string folder;
  std::optional<std::string> title;
  std::optional<std::string> remoteName;
  std::optional<std::string> remoteProjectId;
  std::optional<std::string> remoteSlug;
  std::vector<std::string> kinds;
  std::optional<std::string> entry;
  std::vector<std::string> configurations;
  std::vector<std::string> domains;
  std::optional<std::string> gitRemote;
  std::optional<std::string> gitBranch;
  std::optional<EditorTime> openedAt;
  // The modification time of project.json in microseconds since the epoch, ":" and its size.
  std::optional<std::string> fingerprint;
  bool missing = false;

  // The trimmed title, else the trimmed remote name, else the folder.
  std::string label() const;
  base::Json toJson() const;
  // None when "path" or "folder" is not a text; throws base::FormatError when an optional text
  // key holds something else.
  static std::optional<ProjectIndexEntry> fromJson(const base::Json& object);

  bool operator==(const ProjectIndexEntry&) const = default;
};

// The last non-empty component of the path (split at either separator), or the whole path.
std::string projectFolderName(const std::string& path);

// True when every word of the query (lower case, split at whatever is neither a Unicode letter
// nor a digit) lies inside some word of the entry's label, folder, title, remote name and slug,
// domains, kinds and git remote. A query without words matches everything.
bool projectMatchesQuery(const ProjectIndexEntry& entry, const std::string& query);

}  // namespace tovik::editor
