#include "editor/services/fresh_project_dir.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/file_system.h"

namespace tovik::editor {

std::string freshProjectDir(const std::string& base, const std::string& name) {
  for (int counter = 1;; ++counter) {
    const std::string candidate = base + "/" + name + (counter == 1 ? "" : "_" + std::to_string(counter));
    // mkdir is the reservation: it fails with EEXIST for anything already there, links included.
    if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
    const int error = errno;
    if (error != EEXIST) throw base::FileError("create the project folder", candidate, error);
  }
}

std::string plannedProjectDir(const std::string& base, const std::string& name) {
  for (int counter = 1;; ++counter) {
    const std::string candidate = base + "/" + name + (counter == 1 ? "" : "_" + std::to_string(counter));
    if (!base::statPath(candidate, base::FollowLinks::no)) return candidate;
  }
}

}  // namespace tovik::editor
