#include "editor/services/open_claims.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fmt/format.h"

namespace tovik::editor {
namespace {

std::int64_t openClaimMillis(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// A folder made for this user alone: created 0700 when missing, refused when it is a link, not
// a folder or someone else's, and narrowed to 0700 when it is ours.
bool openClaimPrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return false;
  if ((status.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

}  // namespace

OpenClaims::OpenClaims(std::string folder, WallClock now)
    : folder_(folder.empty() ? defaultFolder() : std::move(folder)),
      now_(now ? std::move(now) : WallClock([] { return std::chrono::system_clock::now(); })) {}

std::string OpenClaims::defaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/tovik-open-claims";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.tovik/open-claims";
}

std::string OpenClaims::claimNameFor(const std::string& projectPath) {
  // 32-bit FNV-1a: stable across processes and builds, unlike std::hash.
  std::uint32_t hash = 2166136261u;
  for (const unsigned char byte : projectPath) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return fmt::format("open-{:x}", hash);
}

bool OpenClaims::prepareFolder() const {
  const std::size_t slash = folder_.rfind('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string parent = folder_.substr(0, slash);
    // The parent of the fallback folder (~/.tovik) is ours too; the runtime folder exists already.
    if (::access(parent.c_str(), F_OK) != 0 && !openClaimPrivateFolder(parent)) return false;
  }
  return openClaimPrivateFolder(folder_);
}

std::optional<std::chrono::system_clock::time_point> OpenClaims::claimTime(const std::string& file) const {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buffer[32] = {};
  const ssize_t count = ::read(fd, buffer, sizeof(buffer) - 1);
  ::close(fd);
  if (count <= 0) return std::nullopt;
  char* end = nullptr;
  const long long millis = std::strtoll(buffer, &end, 10);
  if (end == buffer) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(millis));
}

bool OpenClaims::createClaim(const std::string& file) const {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string stamp = std::to_string(openClaimMillis(now_()));
  const bool written = ::write(fd, stamp.data(), stamp.size()) == static_cast<ssize_t>(stamp.size());
  ::close(fd);
  return written;
}

bool OpenClaims::claimOpenProject(const std::string& projectPath) const {
  if (!prepareFolder()) return true;
  const std::string file = folder_ + "/" + claimNameFor(projectPath);
  if (createClaim(file)) return true;
  if (errno != EEXIST) return true;
  const std::optional<std::chrono::system_clock::time_point> claimed = claimTime(file);
  // A claim another process is writing this instant has no time yet: it counts as young.
  if (!claimed) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0) return false;
  }
  if (claimed && now_() - *claimed < kClaimLifetime) return false;
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return true;
  // Another process replacing the same old claim at this moment wins.
  return createClaim(file);
}

}  // namespace tovik::editor
