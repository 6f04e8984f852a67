/*
 * Judges a scaffold path by its text alone, without looking at the disk, so symbolic links are
 * left to the writer.
 */
#include "project/templates/scaffold_path.h"

#include <algorithm>

namespace tovik::project {

bool isSafeScaffoldPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
  if (driveLetter) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    // For the last segment find gives npos, which min turns into the path's length; start then
    // passes the end and stops the loop. Only a whole segment counts, so "a/..b" is accepted.
    const auto end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace tovik::project
