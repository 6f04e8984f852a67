#include "base/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

#include "base/files/path.h"
#include "base/text/utf8.h"

namespace base {
namespace {

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close (which can report a lost write) is seen.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

FileType typeOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileType::file;
  if (S_ISDIR(mode)) return FileType::directory;
  if (S_ISLNK(mode)) return FileType::symlink;
  return FileType::other;
}

template <typename Sink>
void readAll(const std::string& path, Sink& sink, std::uint64_t limit) {
  // Non-blocking, so that opening a FIFO nobody writes to returns at once; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) throw FileError("read", path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw FileError("read", path, errno);
  if (S_ISDIR(info.st_mode)) throw FileError("read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("read", path, EINVAL, "not a regular file");
  const auto tooLarge = [&] {
    return FileError("read", path, EFBIG, "larger than " + std::to_string(limit) + " bytes");
  };
  if (static_cast<std::uint64_t>(info.st_size) > limit) throw tooLarge();
  sink.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError("read", path, errno);
    }
    if (count == 0) break;
    // The file may grow while it is read.
    if (sink.size() + static_cast<std::size_t>(count) > limit) throw tooLarge();
    sink.insert(sink.end(), buffer, buffer + count);
  }
}

void writeAll(int fd, std::string_view content, const std::string& path) {
  while (!content.empty()) {
    const ssize_t count = ::write(fd, content.data(), content.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError("write", path, errno);
    }
    content.remove_prefix(static_cast<std::size_t>(count));
  }
}

std::string temporaryNameBeside(const std::string& path) {
  std::random_device random;
  const std::uint64_t token = (static_cast<std::uint64_t>(random()) << 32) ^ random();
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".tmp-%d-%016llx", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(token));
  return joinPath(parentPath(path), "." + fileName(path) + suffix);
}

// The writer's process id when `name` is ".<target>.tmp-<pid>-<16 hex digits>".
std::optional<pid_t> temporaryWriter(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return std::nullopt;
  const std::size_t marker = name.rfind(".tmp-");
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  const std::string_view rest = name.substr(marker + 5);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || rest.size() - dash - 1 != 16) return std::nullopt;
  const std::string_view pid = rest.substr(0, dash);
  const std::string_view token = rest.substr(dash + 1);
  if (!std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }) || pid.size() > 9)
    return std::nullopt;
  if (!std::all_of(token.begin(), token.end(),
                   [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
    return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool processRunning(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

void syncDirectory(const std::string& directory) {
  Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems cannot sync a folder; the rename itself has already happened.
  if (fd.get() >= 0) ::fsync(fd.get());
}

void listInto(const std::string& root, const std::string& relative, Recursion recursion,
              std::vector<DirectoryEntry>& out) {
  const std::string folder = relative.empty() ? root : joinPath(root, relative);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) throw FileError("list", folder, errno);
  std::vector<DirectoryEntry> entries;
  for (;;) {
    // Cleared before each read: only readdir's own failure may be left in it at the end.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    DirectoryEntry item;
    item.path = relative.empty() ? std::string(name) : relative + "/" + std::string(name);
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      item.type = typeOfMode(info.st_mode);
    } else {
      // Removed between readdir and stat: it is gone, so it is not listed.
      continue;
    }
    entries.push_back(std::move(item));
  }
  const int readError = errno;
  ::closedir(dir);
  if (readError != 0) throw FileError("list", folder, readError);
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.path < b.path; });
  for (auto& entry : entries) {
    const bool descend = recursion == Recursion::recursive && entry.type == FileType::directory;
    std::string childRelative = entry.path;
    out.push_back(std::move(entry));
    if (descend) listInto(root, childRelative, recursion, out);
  }
}

}  // namespace

std::string readFile(const std::string& path, std::uint64_t limit) {
  std::string content;
  readAll(path, content, limit);
  return content;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path, std::uint64_t limit) {
  std::vector<std::uint8_t> content;
  readAll(path, content, limit);
  return content;
}

std::string readTextFile(const std::string& path, std::uint64_t limit) {
  std::string content = readFile(path, limit);
  if (!isValidUtf8(content)) throw FileError("read", path, EILSEQ, "not UTF-8 text");
  return content;
}

void writeFileAtomically(const std::string& path, std::string_view content,
                         const AtomicWriteOptions& options) {
  struct stat existing {};
  const bool hasExisting = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

  std::string temporary;
  int rawFd = -1;
  for (int attempt = 0; attempt < 16 && rawFd < 0; ++attempt) {
    temporary = temporaryNameBeside(path);
    rawFd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (rawFd < 0 && errno != EEXIST) throw FileError("write", path, errno);
  }
  if (rawFd < 0) throw FileError("write", path, EEXIST);
  Descriptor fd(rawFd);

  try {
    if (hasExisting && ::fchmod(fd.get(), existing.st_mode & 07777) != 0)
      throw FileError("write", path, errno);
    writeAll(fd.get(), content, path);
    if (::fsync(fd.get()) != 0) throw FileError("write", path, errno);
    if (fd.close() != 0) throw FileError("write", path, errno);
    if (options.beforeRename) options.beforeRename(temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) throw FileError("write", path, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  syncDirectory(parentPath(path));
}

std::vector<std::string> removeAbandonedTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return removed;
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<pid_t> writer = temporaryWriter(entry->d_name);
    if (!writer || processRunning(*writer)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
      continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) removed.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(removed.begin(), removed.end());
  return removed;
}

std::optional<FileStatus> statPath(const std::string& path, FollowLinks follow) {
  struct stat info {};
  const int result = follow == FollowLinks::yes ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (result != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw FileError("stat", path, errno);
  }
  FileStatus status;
  status.type = typeOfMode(info.st_mode);
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.modified =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
  status.permissions = info.st_mode & 07777;
  return status;
}

bool pathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool isFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isSymlink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::vector<DirectoryEntry> listDirectory(const std::string& path, Recursion recursion) {
  std::vector<DirectoryEntry> entries;
  listInto(path, "", recursion, entries);
  return entries;
}

void makeDirectories(const std::string& path) {
  const std::string normal = normalizePath(path);
  std::size_t position = isAbsolutePath(normal) ? 1 : 0;
  while (position <= normal.size()) {
    std::size_t end = normal.find('/', position);
    if (end == std::string::npos) end = normal.size();
    const std::string prefix = normal.substr(0, end);
    position = end + 1;
    if (prefix.empty() || prefix == "." || prefix.ends_with("..")) continue;
    if (::mkdir(prefix.c_str(), 0777) == 0) continue;
    const int error = errno;
    if (error == EEXIST) {
      if (isDirectory(prefix)) continue;
      throw FileError("make folder", prefix, end == normal.size() ? EEXIST : ENOTDIR);
    }
    throw FileError("make folder", prefix, error);
  }
}

bool removePath(const std::string& path) {
  std::error_code error;
  const bool removed = std::filesystem::remove(path, error);
  if (error) throw FileError("remove", path, error.value());
  return removed;
}

bool removeAll(const std::string& path) {
  std::error_code error;
  const auto removed = std::filesystem::remove_all(path, error);
  if (error) throw FileError("remove", path, error.value());
  return removed > 0;
}

void renamePath(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw FileError("rename", from, errno);
}

std::string currentDirectory() {
  std::error_code error;
  const auto current = std::filesystem::current_path(error);
  if (error) throw FileError("read current folder", ".", error.value());
  return current.string();
}

std::string absolutePath(const std::string& path) {
  if (isAbsolutePath(path)) return normalizePath(path);
  return joinPath(currentDirectory(), path);
}

}  // namespace base
