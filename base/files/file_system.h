#pragma once

// Reading, writing and inspecting files. Every function throws FileError on failure unless
// it says otherwise.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_error.h"

namespace base {

enum class FileType { file, directory, symlink, other };

struct FileStatus {
  FileType type = FileType::other;
  std::uint64_t size = 0;
  std::chrono::system_clock::time_point modified;
  // Permission bits (as in st_mode & 07777).
  unsigned permissions = 0;

  bool operator==(const FileStatus&) const = default;
};

enum class FollowLinks { yes, no };

// The most a read takes in unless its caller asks for more: a file larger than this is refused
// rather than held in memory whole.
inline constexpr std::uint64_t kDefaultReadLimit = std::uint64_t(128) << 20;

// The file's whole content as bytes. Only regular files are read: a FIFO, a device or a folder
// is refused (EINVAL) without waiting on it, and a file over `limit` bytes is refused (EFBIG)
// without reading it, so a hostile path can neither hang nor exhaust the reader.
std::string readFile(const std::string& path, std::uint64_t limit = kDefaultReadLimit);
std::vector<std::uint8_t> readFileBytes(const std::string& path, std::uint64_t limit = kDefaultReadLimit);
// The whole content, which must be UTF-8 (else FileError with EILSEQ). A byte-order mark is
// kept as it is.
std::string readTextFile(const std::string& path, std::uint64_t limit = kDefaultReadLimit);

struct AtomicWriteOptions {
  // Called once the temporary file is complete and flushed to disk, just before it replaces
  // the target; tests use it to simulate an interruption at that point (by throwing, or by
  // ending the process).
  std::function<void(const std::string& temporaryPath)> beforeRename;
};

// Writes `content` to a temporary file in the same folder, flushes it to disk and renames it
// over `path`, so a reader sees either the old file or the new one, never a part. An
// existing target keeps its permission bits; a new one gets 0666 less the umask. A symbolic
// link at `path` is replaced, not followed. On failure the temporary file is removed and the
// old file is left as it was.
void writeFileAtomically(const std::string& path, std::string_view content,
                         const AtomicWriteOptions& options = {});

// Removes the temporary files that writeFileAtomically left directly in `folder` because the
// process writing them ended before its rename (a crash or a kill). Files of a process still
// running are kept, since it may be writing them now. Gives the names removed; never throws.
std::vector<std::string> removeAbandonedTemporaries(const std::string& folder);

// nullopt when nothing is at `path` (also when a parent is not a folder).
[[nodiscard]] std::optional<FileStatus> statPath(const std::string& path,
                                                 FollowLinks follow = FollowLinks::yes);
// Never throws: false on any error.
[[nodiscard]] bool pathExists(const std::string& path);
[[nodiscard]] bool isFile(const std::string& path);
[[nodiscard]] bool isDirectory(const std::string& path);
[[nodiscard]] bool isSymlink(const std::string& path);

struct DirectoryEntry {
  // Relative to the listed folder, with forward slashes ("sub/name.txt").
  std::string path;
  // Of the entry itself: a link is reported as a link, whatever it points to.
  FileType type = FileType::other;

  bool operator==(const DirectoryEntry&) const = default;
};

enum class Recursion { none, recursive };

// Entries sorted by name within each folder; with recursion, a folder comes right before its
// contents. Links to folders are listed but not entered, so a link loop cannot trap the walk.
std::vector<DirectoryEntry> listDirectory(const std::string& path, Recursion recursion = Recursion::none);

// Creates the folder and any missing parents; an existing folder is fine, an existing file
// in the way is an error (EEXIST / ENOTDIR).
void makeDirectories(const std::string& path);

// Removes a file, a link (not its target) or an empty folder; false when nothing was there.
bool removePath(const std::string& path);
// Removes a file or a whole folder tree without following links; false when nothing was there.
bool removeAll(const std::string& path);
// rename(2): replaces an existing file at `to`.
void renamePath(const std::string& from, const std::string& to);

// The current working folder.
std::string currentDirectory();
// `path` made absolute against the current folder and normalised lexically.
std::string absolutePath(const std::string& path);

}  // namespace base
