/*
 * Keeps a JSON array of running studios in one file shared by several processes. Registering,
 * changing the workspace and unregistering take the same path: lock, read the entries of live
 * processes, change the list in memory, write the whole file back. The lock is held from before
 * the read until after the write, and the entry whose id is this process's pid is its own. The
 * port choice uses neither the file nor the lock.
 */
#include "editor/core/agent_service/mcp_instance_registry.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::editor {

namespace {

// Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists but this
// user may not signal it. Zero and negative pids are refused first because kill takes them as
// process groups.
bool isRunning(long long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The entries of running processes; anything unreadable counts as no entries.
base::Json liveEntries(const std::string& path) {
  base::Json live = base::Json::array();
  try {
    if (!base::isFile(path)) return live;
    const base::Json all = base::parseJson(base::readTextFile(path));
    if (!all.is_array()) return live;
    for (const base::Json& entry : all) {
      // One malformed entry empties the whole result, including live entries already collected.
      if (!entry.is_object() || !entry.contains("pid") || !entry["pid"].is_number_integer())
        return base::Json::array();
      if (isRunning(entry["pid"].get<long long>())) live.push_back(entry);
    }
  } catch (const std::exception&) {
    return base::Json::array();
  }
  return live;
}

// The registry's own folder, made owner-only. It must be a real folder: through a link the
// tokens would be written, and the mode set, wherever the link points.
void ensureOwnFolder(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) throw base::FileError("write", folder, errno);
    base::makeDirectories(base::parentPath(folder));
    // EEXIST is accepted because another studio may have made the folder since the first lstat;
    // the second lstat describes what is there now.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw base::FileError("write", folder, errno);
    if (::lstat(folder.c_str(), &info) != 0) throw base::FileError("write", folder, errno);
  }
  if (!S_ISDIR(info.st_mode))
    throw base::FileError("write", folder, EACCES,
                          "is a link or not a folder; nothing is written through it");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) throw base::FileError("write", folder, errno);
  ::fchmod(descriptor, 0700);
  ::close(descriptor);
}

// A file of the registry's folder opened owner-only; a link in its place is refused.
int openOwnFile(const std::string& path, int flags) {
  // The mode given to open counts only when the file is created; the fchmod below sets it on a
  // file that already existed.
  const int descriptor = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0 && errno == ELOOP)
    throw base::FileError("write", path, EACCES, "is a link; nothing is written through it");
  if (descriptor < 0) throw base::FileError("write", path, errno);
  ::fchmod(descriptor, 0600);
  return descriptor;
}

// Owner-only from its first byte: the file is made 0600 before anything is written into it.
void writeEntries(const std::string& path, const base::Json& entries) {
  // The file is opened without O_TRUNC, so the old entries stay in it until the new text is
  // written.
  ensureOwnFolder(base::parentPath(path));
  ::close(openOwnFile(path, O_WRONLY));
  base::writeFileAtomically(path, base::writePrettyJson(entries) + "\n");
}

std::string ownId() { return std::to_string(::getpid()); }

// Several studios share the file: each read-change-write runs under an exclusive lock on a file
// beside it, so no studio's entry is lost to another's rewrite.
class RegistryLock {
 public:
  explicit RegistryLock(const std::string& registryPath) {
    ensureOwnFolder(base::parentPath(registryPath));
    descriptor_ = openOwnFile(registryPath + ".lock", O_RDWR);
    // The call waits while another studio holds the lock; a signal can end the wait with EINTR,
    // and then it is tried again.
    while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~RegistryLock() {
    // Closing the descriptor releases the lock; the lock file itself stays on disk.
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  int descriptor_ = -1;
};

std::string localTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  // The part below one second, padded to six digits: 42 microseconds becomes ".000042".
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%06lld", static_cast<long long>(micros));
  return std::string(text) + fraction;
}

}  // namespace

std::string mcpInstanceRegistryPath() {
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.tovik_mcp/instances.json";
}

void registerMcpInstance(const std::string& registryPath, const McpInstanceEntry& entry) {
  const RegistryLock lock(registryPath);
  base::Json entries = base::Json::array();
  // Leaving out this process's older entry keeps a repeated registration from listing it twice.
  for (const base::Json& each : liveEntries(registryPath))
    if (each.value("id", std::string()) != ownId()) entries.push_back(each);
  base::Json own = base::Json::object();
  own["id"] = ownId();
  own["pid"] = static_cast<long long>(::getpid());
  own["workspace"] = entry.workspace;
  own["startedAt"] = localTimestamp();
  own["version"] = "1.0.0";
  own["mcpPort"] = entry.port;
  own["token"] = entry.token;
  entries.push_back(std::move(own));
  writeEntries(registryPath, entries);
}

// Without an entry of this process nothing is added, but the file is still rewritten without the
// ended ones.
void updateMcpInstanceWorkspace(const std::string& registryPath, const std::string& workspace) {
  const RegistryLock lock(registryPath);
  base::Json entries = liveEntries(registryPath);
  for (base::Json& each : entries) {
    if (each.value("id", std::string()) != ownId()) continue;
    each["workspace"] = workspace;
    break;
  }
  writeEntries(registryPath, entries);
}

void unregisterMcpInstance(const std::string& registryPath) {
  const RegistryLock lock(registryPath);
  base::Json entries = base::Json::array();
  for (const base::Json& each : liveEntries(registryPath))
    if (each.value("id", std::string()) != ownId()) entries.push_back(each);
  writeEntries(registryPath, entries);
}

int portForWorkspace(const std::optional<std::string>& path) {
  if (!path) return 7335;
  std::string trimmed(base::trim(*path));
  // A blank path counts as no project. The loop below stops at one character, so "/" stays "/".
  if (trimmed.empty()) return 7335;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  std::uint32_t hash = 2166136261u;
  for (char16_t unit : base::toUtf16(trimmed)) {
    hash ^= unit;
    hash *= 16777619u;
  }
  // The result lies between 7335 and 7398, so two projects can share a port. For "/" (47) the low
  // six bits go 5 ^ 47 = 42, then 42 * 19 = 798, which leaves 30: port 7365.
  return 7335 + static_cast<int>(hash & 63u);
}

}  // namespace tovik::editor
