/*
 * Stores the debug server's port and token as JSON by writing a temporary sibling and renaming it
 * over the target, so a reader finds the old file or the new one, not a part of either.
 */
#include "editor/core/debug/debug_access_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/crypto/crypto_primitives.h"
#include "base/json/json.h"

namespace tovik::editor {

namespace {

[[noreturn]] void failDebugAccessFile(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string parentFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string randomDebugToken() { return base::crypto::randomHex(16); }

void writeDebugAccessFile(const std::string& path, std::uint16_t port, const std::string& token) {
  std::string folder = parentFolderOf(path);
  // An existing folder is accepted and keeps its mode.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) failDebugAccessFile("cannot create " + folder);
  std::string content = base::Json{{"port", port}, {"token", token}}.dump() + "\n";
  std::string temporary = path + ".tmp" + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  // O_EXCL after the unlink demands a new file, so mode 0600 applies; an existing file would keep
  // its own mode.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) failDebugAccessFile("cannot create " + temporary);
  bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    // unlink may change errno, which failDebugAccessFile reads, so the cause is saved and put
    // back.
    int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    failDebugAccessFile("cannot write " + path);
  }
}

}  // namespace tovik::editor
