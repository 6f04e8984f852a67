#pragma once

// The editor's access to files on the local disk: existence, UTF-8 reads, atomic writes, folders
// and folder watches. Every write replaces the file atomically, so a crash mid-write leaves the old
// content; one watch per folder serves however many subscribers.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "editor/core/fs/freedesktop_trash.h"

namespace tovik::editor {

class SharedFolderWatch;
struct FileEntry;

// Whether a link at the end of a path is followed when it is checked against the project folder.
enum class LastSegment { followed, kept };

// Whether a watch reports changes inside the tool folders the file tree never lists.
enum class ToolFolders { watched, skipped };

// One subscriber's share of a folder watch; dropping it ends the subscription, and the last
// one dropped ends the watch.
class FolderWatchSubscription {
 public:
  FolderWatchSubscription(std::shared_ptr<SharedFolderWatch> watch, std::uint64_t id);
  ~FolderWatchSubscription();
  FolderWatchSubscription(const FolderWatchSubscription&) = delete;
  FolderWatchSubscription& operator=(const FolderWatchSubscription&) = delete;

 private:
  std::shared_ptr<SharedFolderWatch> watch_;
  std::uint64_t id_;
};

// True when the folder directly holds "project.json"; false for an empty path, without touching
// the disk.
[[nodiscard]] bool isTovikProjectRoot(const std::string& path);

// What LocalEditorFileSystem::listFilesRecursive lists, read at once: for a worker.
[[nodiscard]] std::vector<std::string> projectFilesBelow(const std::string& root);

// readFile and writeFile as a worker runs them: the project's folder and the write options are
// taken when it is made, on the loop, so a large file or a slow disk never holds the loop.
class DocumentFileAccess {
 public:
  DocumentFileAccess(std::optional<std::string> projectRoot, base::AtomicWriteOptions writeOptions)
      : projectRoot_(std::move(projectRoot)), writeOptions_(std::move(writeOptions)) {}
  // The whole file as UTF-8 text; throws FileError when missing, unreadable or not UTF-8.
  std::string readFile(const std::string& path) const;
  // Replaces the file's content atomically, as LocalEditorFileSystem::writeFile does.
  void writeFile(const std::string& path, std::string_view text) const;

 private:
  std::optional<std::string> projectRoot_;
  base::AtomicWriteOptions writeOptions_;
};

class LocalEditorFileSystem {
 public:
  // `writeOptions` reach every atomic write (tests interrupt writes through them).
  explicit LocalEditorFileSystem(base::AtomicWriteOptions writeOptions = {});
  ~LocalEditorFileSystem();
  LocalEditorFileSystem(const LocalEditorFileSystem&) = delete;
  LocalEditorFileSystem& operator=(const LocalEditorFileSystem&) = delete;

  // The instance the editor's services share.
  static std::shared_ptr<LocalEditorFileSystem> shared();

  // The open project's folder. A path that lies inside it is read, written, created, moved or
  // removed only where it stays inside once symbolic links are followed (a link itself may be
  // moved or removed wherever it points); otherwise the operation fails with EACCES. Paths
  // outside the folder are not its concern. None lifts the rule.
  void setProjectRoot(std::optional<std::string> root) { projectRoot_ = std::move(root); }
  const std::optional<std::string>& projectRoot() const { return projectRoot_; }

  // True when anything (file, folder or link) is at the path; never fails.
  [[nodiscard]] base::Future<bool> exists(const std::string& path) const;
  // The whole file as UTF-8 text; fails when missing, unreadable or not UTF-8.
  [[nodiscard]] base::Future<std::string> readFile(const std::string& path) const;
  // The whole file's bytes, whatever they hold; fails when missing or unreadable.
  [[nodiscard]] base::Future<std::string> readBytes(const std::string& path) const;
  // The paths of every file under `root`, depth first in listing order, links not followed,
  // skipping entries named ".git", ".tovik", ".idea", ".vscode" or ".DS_Store"; empty when `root`
  // does not exist. A folder that cannot be read adds what was read before the failure.
  [[nodiscard]] base::Future<std::vector<std::string>> listFilesRecursive(const std::string& root) const;
  // Replaces the file's content atomically, keeping its permission bits; a symbolic link is
  // written at its target, so the link stays (inside the project only to a target inside it).
  // Creates no folders.
  [[nodiscard]] base::Future<void> writeFile(const std::string& path, const std::string& text) const;
  // Replaces the file's bytes atomically as writeFile does, creating its missing parent folders.
  [[nodiscard]] base::Future<void> writeBytes(const std::string& path, const std::string& bytes) const;
  // Creates the folder and its missing parents; an existing folder is fine.
  [[nodiscard]] base::Future<void> createDirectory(const std::string& path) const;
  // Creates an empty file and its missing parent folders; an existing file is left untouched.
  [[nodiscard]] base::Future<void> createFile(const std::string& path) const;
  // Renames or moves a file, folder or link (a link is moved, never its target).
  [[nodiscard]] base::Future<void> rename(const std::string& from, const std::string& to) const;
  // A file is copied as a file (replacing one at the target), a folder recursively into a target
  // folder made with its parents.
  [[nodiscard]] base::Future<void> copy(const std::string& from, const std::string& to) const;
  // Deletes for good a file, a link (never its target) or a folder with everything in it;
  // nothing when the path does not exist.
  [[nodiscard]] base::Future<void> deletePath(const std::string& path) const;
  // Moves a file, link or folder to the desktop's trash (see freedesktop_trash.h); deletes it for
  // good only when no trash can take it.
  [[nodiscard]] base::Future<TrashOutcome> moveToTrash(const std::string& path) const;
  // The whole tree below `folder`, as the file tree lists it (see directory_listing.h). Safe to
  // call off the UI thread; `cancelled`, when set, stops the listing early.
  std::vector<FileEntry> listDirectory(const std::string& folder, const std::optional<std::string>& filter,
                                       const std::atomic<bool>* cancelled = nullptr) const;
  // Asks the user for a folder through the picker the studio installs; none when cancelled or
  // when no picker is installed.
  [[nodiscard]] base::Future<std::optional<std::string>> pickDirectory() const;
  using DirectoryPicker = std::function<base::Future<std::optional<std::string>>()>;
  void setDirectoryPicker(DirectoryPicker picker) { directoryPicker_ = std::move(picker); }
  // Calls `onChange` for every change under the folder, subfolders included; null when the
  // folder cannot be watched. With ToolFolders::skipped the tool folders are not watched at all.
  [[nodiscard]] std::unique_ptr<FolderWatchSubscription> watchDirectory(const std::string& folder,
                                                                        std::function<void()> onChange,
                                                                        ToolFolders toolFolders = ToolFolders::watched);
  // Reads and writes under the rules in force now, for work on a worker.
  DocumentFileAccess documentFileAccess() const { return {projectRoot_, writeOptions_}; }
  // How many folders are being watched now (one per folder, whatever the subscribers).
  std::size_t activeWatchCount() const;

 private:
  // Throws when `path` lies in the project but leads out of it.
  void checkInsideProject(const char* operation, const std::string& path, LastSegment last) const;

  base::AtomicWriteOptions writeOptions_;
  std::optional<std::string> projectRoot_;
  DirectoryPicker directoryPicker_;
  std::map<std::string, std::weak_ptr<SharedFolderWatch>> watches_;
};

}  // namespace tovik::editor
