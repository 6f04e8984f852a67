#pragma once

// Where the agents' file tools read and write: always inside the working folder, links
// included. A path that names no file is looked for by its ending, then by its name, and taken
// only when exactly one file of the folder matches.

#include <stdexcept>
#include <string>
#include <vector>

namespace tovik::editor {

// A path that resolves outside the working folder; what() is the path as given.
class PathLeavesRoot : public std::runtime_error {
 public:
  explicit PathLeavesRoot(const std::string& path) : std::runtime_error(path) {}
};

// A path to one of the studio's own files (its settings, confirmations, credentials); what() is
// the path as given.
class PathIsStudioOwn : public std::runtime_error {
 public:
  explicit PathIsStudioOwn(const std::string& path) : std::runtime_error(path) {}
};

// A path inside a `.git` folder or file of the project: git runs what its settings and hooks name,
// so no agent tool writes there (nor reads the credentials it holds); what() is the path as given.
class PathIsGitInternal : public std::runtime_error {
 public:
  explicit PathIsGitInternal(const std::string& path) : std::runtime_error(path) {}
};

struct HostToolPath {
  // Absolute, inside the root.
  std::string path;
  // Files of the root that matched the name equally well, relative and sorted, when more than
  // one did; `path` is then the literal one.
  std::vector<std::string> candidates;
};

// Throws PathLeavesRoot for a path outside `root` (absolute, climbing, or through a link),
// PathIsStudioOwn for one of the studio's own files, also inside the root, and PathIsGitInternal
// for one inside `.git`, also through a link.
HostToolPath resolveHostToolPath(const std::string& root, const std::string& given);

// `given` joined to the root when relative; throws PathLeavesRoot unless it lies inside,
// PathIsStudioOwn for one of the studio's own files and PathIsGitInternal for git's own.
std::string hostPathInsideRoot(const std::string& root, const std::string& given);

}  // namespace tovik::editor
