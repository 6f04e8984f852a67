/*
 * Shortens a path for display by replacing a leading home folder with "~".
 */
#include "editor/core/fs/abbreviate_home_path.h"

namespace tovik::editor {

std::string abbreviateHomePath(const std::string& path, const std::optional<std::string>& home) {
  if (!home || home->empty()) return path;
  std::string folder = *home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (path == folder) return "~";
  // The slash test stops partial names: with home "/home/me", "/home/me/src" becomes "~/src" but
  // "/home/me2" stays.
  if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/')
    return "~" + path.substr(folder.size());
  return path;
}

}  // namespace tovik::editor
