/*
 * Writes the files of a staging folder and flushes them, so that the rename that follows publishes
 * complete content. A file's own flush covers its bytes but not its name in the folder, so folders
 * are flushed separately. Failures are thrown as base::FileError with the path and the errno of
 * the failed step.
 */
#include "app/content/staged_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"

namespace tovik::app {

void writeStagedFile(const std::string& path, std::string_view bytes) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw base::FileError("write", path, errno);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw base::FileError("write", path, errno);
  int error = 0;
  // One write may take fewer bytes than asked, so the loop goes on from `done`. EINTR changes
  // neither `done` nor `error`, so the same range is tried again.
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno != EINTR) error = errno;
    if (written > 0) done += static_cast<std::size_t>(written);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    throw base::FileError("write", path, error);
  }
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw base::FileError("sync", folder, errno);
  const int result = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  // Some file systems cannot flush a folder (EINVAL); what they hold is as durable as they make it.
  if (result != 0 && error != EINVAL) throw base::FileError("sync", folder, error);
}

void syncFolderTree(const std::string& folder) {
  for (const base::DirectoryEntry& entry : base::listDirectory(folder, base::Recursion::recursive)) {
    if (entry.type == base::FileType::directory) syncFolder(base::joinPath(folder, entry.path));
  }
  syncFolder(folder);
}

}  // namespace tovik::app
