#pragma once

// How the tools find and read the open project's files. The editor's provider wins over the
// disk; nothing resolved, read, walked or listed lies outside the root once links are followed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::agent_tools {

class TovikContentProvider;

// Absolute and normalised (links are not resolved here; the inside test follows them).
std::string canonicalPath(const std::string& path);
// The provider's root when it has one, else the fallback, in canonical form.
std::string projectRoot(const std::string& fallbackRoot, const std::shared_ptr<TovikContentProvider>& provider);
// True when `path` lies below a `.git` folder or file of the project (its own repository's or a
// nested one's): the remote addresses, tokens and headers there are never handed to an agent.
bool isGitInternal(const std::string& root, const std::string& path);
// The same, also once the links of both are followed.
bool reachesGitInternal(const std::string& root, const std::string& path);
// The agent's answer for such a path: what it is and which tools to use instead.
std::string gitInternalRefusal(const std::string& requested);
// True when `path` lies strictly below `root` or equals it, also after following links, and is
// no git internal and none of the studio's own files.
bool staysInsideProject(const std::string& root, const std::string& path);

// The project file an agent's path names: provider documents ending with the path (shortest
// first), else the path below the root, each with ".tovik" added when it has no extension.
base::Future<std::optional<std::string>> resolveProjectFile(std::string path, std::string root,
                                                            std::shared_ptr<TovikContentProvider> provider);
// The provider's text, else the file as UTF-8; none when it cannot be read as such.
base::Future<std::optional<std::string>> readProjectFile(std::string path,
                                                         std::shared_ptr<TovikContentProvider> provider);
// Every document of the project, tooling paths left out.
base::Future<std::vector<std::string>> projectTovikFiles(std::string root,
                                                         std::shared_ptr<TovikContentProvider> provider);
// Files directly in `folder` (relative to the root) ending with `suffix`, relative, sorted.
std::vector<std::string> projectDataFiles(const std::string& root, const std::string& folder,
                                          const std::string& suffix);
// Every ".json" file below "data", relative with "/", sorted.
std::vector<std::string> projectDataFilesDeep(const std::string& root);
// A path no listing of documents reports: below data/, analyzer/, skills/ or
// project_templates/, or inside a hidden, "build" or "node_modules" folder.
bool isToolingPath(const std::string& relativePath);

// True when a "/"-separated segment of the relative path begins with "." (a hidden folder or file).
bool hasHiddenSegment(const std::string& relativePath);

// The regular files below `folder` in the file tree's order (folders first, then files, each by
// name), as absolute paths. Linked folders are not
// entered and a linked file is kept only when it leads to a file inside `root`.
std::vector<std::string> walkProjectFolder(const std::string& root, const std::string& folder);

}  // namespace tovik::agent_tools
