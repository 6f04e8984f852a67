#include "editor/services/fresh_project_dir.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/file_system.h"

namespace tovik::editor {
namespace {

// The name of the counter'th candidate, shortened (at a character's start) so that with its
// counter it stays within the file system's bound on one name.
std::string candidateName(const std::string& name, int counter) {
  const std::string suffix = counter == 1 ? "" : "_" + std::to_string(counter);
  std::size_t length = std::min(name.size(), kMaxFolderNameBytes - suffix.size());
  while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  return name.substr(0, length) + suffix;
}

}  // namespace

std::string freshProjectDir(const std::string& base, const std::string& name) {
  for (int counter = 1;; ++counter) {
    const std::string candidate = base + "/" + candidateName(name, counter);
    // mkdir is the reservation: it fails with EEXIST for anything already there, links included.
    if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
    const int error = errno;
    if (error != EEXIST) throw base::FileError("create the project folder", candidate, error);
  }
}

std::string plannedProjectDir(const std::string& base, const std::string& name) {
  for (int counter = 1;; ++counter) {
    const std::string candidate = base + "/" + candidateName(name, counter);
    if (!base::statPath(candidate, base::FollowLinks::no)) return candidate;
  }
}

}  // namespace tovik::editor
