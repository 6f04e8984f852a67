#include "editor/services/host_tool_paths.h"

#include <algorithm>

#include "agent_tools/mcp/project_files.h"
#include "app/storage/studio_own_files.h"
#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"

namespace tovik::editor {
namespace {

bool endsWithSegments(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Files below the root, relative with "/", leaving out hidden files and everything in hidden
// folders; an unreadable tree lists nothing.
std::vector<std::string> visibleFilesBelow(const std::string& root) {
  std::vector<std::string> files;
  try {
    for (const base::DirectoryEntry& entry : base::listDirectory(root, base::Recursion::recursive)) {
      if (entry.type == base::FileType::directory) continue;
      const std::string path = "/" + entry.path;
      if (path.find("/.") != std::string::npos) continue;
      files.push_back(entry.path);
    }
  } catch (const base::FileError&) {
    files.clear();
  }
  return files;
}

}  // namespace

std::string hostPathInsideRoot(const std::string& root, const std::string& given) {
  std::string resolved;
  if (base::isAbsolutePath(given)) {
    resolved = base::normalizePath(given);
  } else {
    try {
      resolved = base::resolveInsideRoot(root, given);
    } catch (const base::FileError& error) {
      if (error.errorNumber() == EACCES) throw PathLeavesRoot(given);
      throw;
    }
  }
  if (!base::isInsideRoot(root, resolved)) throw PathLeavesRoot(given);
  if (app::isStudioOwnPath(resolved)) throw PathIsStudioOwn(given);
  if (agent_tools::reachesGitInternal(root, resolved)) throw PathIsGitInternal(given);
  return resolved;
}

HostToolPath resolveHostToolPath(const std::string& root, const std::string& given) {
  const std::string literal = hostPathInsideRoot(root, given);
  if (base::isFile(literal)) return {literal, {}};
  std::string normal = given;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  while (normal.starts_with("./")) normal.erase(0, 2);
  const std::string name = base::fileName(normal);
  if (normal.empty() || name.empty()) return {literal, {}};
  const std::vector<std::string> files = visibleFilesBelow(root);
  std::vector<std::string> matches;
  for (const std::string& file : files)
    if (endsWithSegments("/" + file, "/" + normal)) matches.push_back(file);
  if (matches.empty()) {
    for (const std::string& file : files)
      if (base::fileName(file) == name) matches.push_back(file);
  }
  if (matches.empty()) return {literal, {}};
  if (matches.size() > 1) {
    std::sort(matches.begin(), matches.end());
    return {literal, matches};
  }
  // The match may be a link: it must still lead inside.
  try {
    return {hostPathInsideRoot(root, matches.front()), {}};
  } catch (const PathLeavesRoot&) {
    throw PathLeavesRoot(given);
  } catch (const PathIsStudioOwn&) {
    throw PathIsStudioOwn(given);
  } catch (const PathIsGitInternal&) {
    throw PathIsGitInternal(given);
  }
}

}  // namespace tovik::editor
