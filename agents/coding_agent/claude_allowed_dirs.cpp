#include "agents/coding_agent/claude_allowed_dirs.h"

#include <filesystem>

#include "base/files/file_system.h"

namespace tovik::agents {

std::vector<std::string> collectAllowedDirs(const std::string& folder) {
  std::string start = folder;
  while (start.size() > 1 && start.back() == '/') start.pop_back();
  std::filesystem::path level = std::filesystem::path(start).lexically_normal().parent_path();
  std::vector<std::string> found;
  // The walk goes on past a match: a repository inside a workspace gives the workspace.
  for (int step = 0; step < 12 && !level.empty() && level != level.root_path(); ++step) {
    for (const char* marker : {".git", "pubspec.yaml", "melos.yaml", ".gitmodules"}) {
      if (base::pathExists((level / marker).string())) {
        found = {level.string()};
        break;
      }
    }
    level = level.parent_path();
  }
  return found;
}

}  // namespace tovik::agents
