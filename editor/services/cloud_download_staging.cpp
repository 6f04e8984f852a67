#include "editor/services/cloud_download_staging.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>
#include <string_view>

#include "base/files/file_system.h"
#include "base/files/path.h"

namespace tovik::editor {
namespace {

constexpr std::string_view kMarker = ".download-";
// Made first in a staging folder, so a folder of the person's own that only looks like one stays.
constexpr std::string_view kStagingMark = ".tovik-download";

struct StagingName {
  std::string destinationName;
  pid_t writer = 0;
};

// ".<destination>.download-<pid>" names a staging folder.
std::optional<StagingName> parseStagingName(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return std::nullopt;
  const std::size_t marker = name.rfind(kMarker);
  if (marker == std::string_view::npos || marker < 2) return std::nullopt;
  const std::string_view pid = name.substr(marker + kMarker.size());
  if (pid.empty() || pid.size() > 9 || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return StagingName{std::string(name.substr(1, marker - 1)), static_cast<pid_t>(std::stol(std::string(pid)))};
}

bool processRunning(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::string cloudDownloadStagingPath(const std::string& destination) {
  return base::joinPath(base::parentPath(destination), "." + base::fileName(destination) + std::string(kMarker) +
                                                           std::to_string(::getpid()));
}

std::string cloudDownloadStagingMark(const std::string& staging) {
  return base::joinPath(staging, kStagingMark);
}

std::vector<std::string> removeAbandonedCloudDownloads(const std::string& projectsFolder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(projectsFolder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<StagingName> staging = parseStagingName(entry->d_name);
    if (!staging || processRunning(staging->writer)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) continue;
    if (!base::isFile(base::joinPath(base::joinPath(projectsFolder, entry->d_name), kStagingMark))) continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::vector<std::string> removed;
  for (const std::string& name : names) {
    try {
      (void)base::removeAll(base::joinPath(projectsFolder, name));
      removed.push_back(name);
      // The reserved destination goes only while nothing was put in it.
      (void)base::removePath(base::joinPath(projectsFolder, parseStagingName(name)->destinationName));
    } catch (const std::exception&) {
      // A destination that holds files stays as it is.
    }
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace tovik::editor
