/*
 * Moves an entry to a trash folder on its own file system, or deletes it when none takes it.
 * moveToTrash finds the entry's device, trashCansFor prepares the usable trashes in order of
 * preference, and trashInto tries them one by one. In each trash a record is created first to
 * claim a name, then the entry is renamed into place, and the record is removed again if that
 * fails.
 */
#include "editor/core/fs/freedesktop_trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/files/file_error.h"
#include "base/files/path.h"

namespace tovik::editor {
namespace {

// A trash folder that can take entries: its "files" and "info" folders exist.
struct TrashCan {
  // Has no trailing slash; "/info/" and "/files/" are appended to it.
  std::string folder;
  // Paths in the record are relative to this folder when set (trash at the top of a mount).
  std::optional<std::string> relativeTo;
};

// An existing path passes only if it is a real folder owned by this user. lstat does not follow
// links, so a link to a folder is refused.
bool trashMakePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid();
}

bool trashMakeFoldersOf(const std::string& folder) {
  std::error_code error;
  const std::string parent = base::parentPath(folder);
  // The error is not looked at, because without the parent the mkdir that follows fails and
  // reports it.
  std::filesystem::create_directories(parent, error);
  return trashMakePrivateFolder(folder) && trashMakePrivateFolder(folder + "/files") &&
         trashMakePrivateFolder(folder + "/info");
}

std::optional<dev_t> trashDeviceOf(const std::string& path) {
  struct stat status {};
  // lstat gives the device of a link itself, not of its target, which matches what rename will
  // move.
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_dev;
}

// The top folder of the mount that holds `path`: the last ancestor on the same device.
std::string trashMountTop(const std::string& path, dev_t device) {
  // For "/media/usb/docs/a.txt" the climb goes from "/media/usb/docs" to "/media/usb" and stops
  // there if "/media" is on another device. An ancestor that cannot be examined also ends it.
  std::string top = base::parentPath(path);
  while (top != "/") {
    const std::string up = base::parentPath(top);
    const auto upDevice = trashDeviceOf(up);
    if (!upDevice || *upDevice != device) break;
    top = up;
  }
  return top;
}

std::vector<TrashCan> trashCansFor(const std::string& path, dev_t device) {
  std::vector<TrashCan> cans;
  const std::string home = homeTrashFolder();
  // Empty when neither environment variable holds an absolute path.
  if (!home.empty()) {
    std::error_code error;
    std::filesystem::create_directories(base::parentPath(home), error);
    // rename cannot cross file systems, so a home trash on another device is of no use for this
    // entry.
    if (trashMakeFoldersOf(home) && trashDeviceOf(home) == device) cans.push_back({home, std::nullopt});
  }
  const std::string top = trashMountTop(path, device);
  const std::string uid = std::to_string(::getuid());
  const std::string shared = base::joinPath(top, ".Trash");
  struct stat status {};
  // The sticky bit stops users from removing each other's folders in a shared ".Trash"; without it
  // the shared folder is passed over.
  if (::lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) &&
      trashMakeFoldersOf(shared + "/" + uid))
    cans.push_back({shared + "/" + uid, top});
  // Added even when the shared trash is usable, as the next one to try.
  const std::string own = base::joinPath(top, ".Trash-" + uid);
  if (trashMakeFoldersOf(own)) cans.push_back({own, top});
  return cans;
}

// Percent-encodes by byte, so a space (0x20) becomes "%20" and each byte of a multi-byte character
// is escaped separately. Slashes stay readable.
std::string trashEscapePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Local time without a zone, as the trash record format expects.
std::string trashDeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

bool trashWriteRecord(int fd, const std::string& text) {
  std::size_t written = 0;
  // write may take only part of the text or be interrupted by a signal, so the loop goes on from
  // what was written.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += std::size_t(n);
  }
  // The record is flushed to disk before the caller moves the entry.
  return ::fsync(fd) == 0;
}

// Records then moves the entry into one trash; false when this trash cannot take it.
std::optional<std::string> trashInto(const TrashCan& can, const std::string& path) {
  const std::string name = base::fileName(path);
  std::string recorded = path;
  if (can.relativeTo) {
    // With the mount top "/media/usb", "/media/usb/docs/a.txt" is recorded as "docs/a.txt", which
    // stays right if the volume is mounted elsewhere.
    const std::string inside = base::relativePathInside(*can.relativeTo, path);
    if (!inside.empty() && inside != ".") recorded = inside;
  }
  const std::string record = "[Trash Info]\nPath=" + trashEscapePath(recorded) +
                             "\nDeletionDate=" + trashDeletionDate() + "\n";
  for (int attempt = 1; attempt < 10000; ++attempt) {
    // A second "a.txt" becomes "a.txt.2", the next "a.txt.3".
    const std::string candidate = attempt == 1 ? name : name + "." + std::to_string(attempt);
    const std::string info = can.folder + "/info/" + candidate + ".trashinfo";
    // O_EXCL makes creating the record the claim on the name: of two processes trashing the same
    // name, only one gets it and the other moves on.
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool recordedOk = trashWriteRecord(fd, record);
    ::close(fd);
    const std::string target = can.folder + "/files/" + candidate;
    struct stat existing {};
    // An entry can lie in "files" without a record. rename could replace it, so the name is given
    // up.
    const bool taken = ::lstat(target.c_str(), &existing) == 0;
    if (recordedOk && !taken && ::rename(path.c_str(), target.c_str()) == 0) return target;
    ::unlink(info.c_str());
    // Only a taken name is worth another attempt; a failed write or rename would most likely fail
    // again under the next name.
    if (!recordedOk || !taken) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string homeTrashFolder() {
  // A relative value is ignored and HOME is tried instead.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') return base::joinPath(dataHome, "Trash");
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return base::joinPath(home, ".local/share/Trash");
  return {};
}

TrashResult moveToTrash(const std::string& given) {
  std::error_code error;
  // The name, parent and mount are all derived from this text, so it must be absolute and free of
  // "." and ".." parts.
  const std::string path = base::normalizePath(std::filesystem::absolute(given, error).string());
  const auto device = trashDeviceOf(path);
  // Also the existence test; since lstat is used, a dangling link still counts as an entry.
  if (!device) return {};
  for (const TrashCan& can : trashCansFor(path, *device)) {
    if (auto target = trashInto(can, path)) return {TrashOutcome::trashed, *target};
  }
  // Reached only after every prepared trash has refused the entry. A link is removed without
  // touching its target.
  std::filesystem::remove_all(path, error);
  if (error) throw base::FileError("delete", path, error.value());
  return {TrashOutcome::deleted, {}};
}

}  // namespace tovik::editor
