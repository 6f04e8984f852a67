/*
 * Carries out the editor's disk operations on the calling thread and returns the outcome as a
 * future, with thrown errors turned into failed futures. Reads and changes of a path are first
 * checked against the project folder, so a symbolic link cannot lead them out of it. Text reads
 * and writes go through DocumentFileAccess, which holds its own copy of the project folder and
 * write options and can therefore run on a worker. Folder watches are shared through weak pointers
 * in the file system object, while the subscriptions keep them alive.
 */
#include "editor/core/fs/local_editor_file_system.h"

#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <type_traits>

#include "base/files/file_error.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "editor/core/fs/directory_listing.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/shared_folder_watch.h"

namespace tovik::editor {
namespace {

// Runs the operation before returning, so the future is already settled and lambdas may capture
// the caller's arguments by reference. Anything thrown reaches the caller through the future, not
// as an exception from the call.
template <class T, class F>
base::Future<T> localEditorFileResult(F operation) {
  base::Promise<T> promise;
  base::Future<T> result = promise.future();
  try {
    if constexpr (std::is_void_v<T>) {
      operation();
      promise.setValue();
    } else {
      promise.setValue(operation());
    }
  } catch (...) {
    promise.setError(std::current_exception());
  }
  return result;
}

// The file a write lands in: the end of a chain of links, so the links themselves survive.
std::string editorWriteTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::string current = path;
  // The limit of 40 hops ends a chain that loops, such as two links pointing at each other.
  for (int hops = 0; hops < 40 && base::isSymlink(current); ++hops) {
    std::error_code error;
    const fs::path target = fs::read_symlink(current, error);
    if (error) throw base::FileError("write", path, error.value());
    // A relative link target counts from the folder holding the link, not from the working
    // directory.
    current =
        target.is_absolute() ? target.string() : base::joinPath(base::parentPath(current), target.string());
  }
  // Still a link after the last hop, so the chain is reported as a loop.
  if (base::isSymlink(current)) throw base::FileError("write", path, ELOOP);
  return current;
}

// Depth first in the order the folder lists, so a subfolder's files stand where it was met. Links
// are never entered, which also keeps a link back into the tree from looping.
void appendFilesBelow(const std::string& folder, std::vector<std::string>& files) {
  static const std::set<std::string> skipped = {".git", ".tovik", ".idea", ".vscode", ".DS_Store"};
  DIR* dir = ::opendir(folder.c_str());
  // A folder that cannot be opened adds nothing, and the walk goes on with its siblings.
  if (dir == nullptr) return;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == ".." || skipped.contains(name)) continue;
    const std::string full = folder == "/" ? "/" + name : folder + "/" + name;
    unsigned char type = item->d_type;
    if (type == DT_UNKNOWN) {
      struct stat own {};
      if (::lstat(full.c_str(), &own) != 0) continue;
      // Anything that is neither folder nor regular file is labelled as a link here, only so that
      // it is skipped below.
      type = S_ISDIR(own.st_mode) ? DT_DIR : S_ISREG(own.st_mode) ? DT_REG : DT_LNK;
    }
    if (type == DT_DIR) {
      appendFilesBelow(full, files);
    } else if (type == DT_REG) {
      // Pipes, sockets, devices and links are left out.
      files.push_back(full);
    }
  }
  ::closedir(dir);
}

}  // namespace

std::vector<std::string> projectFilesBelow(const std::string& root) {
  std::vector<std::string> files;
  if (base::isDirectory(root)) appendFilesBelow(root, files);
  return files;
}

bool isTovikProjectRoot(const std::string& path) {
  return !path.empty() && base::pathExists(base::joinPath(path, "project.json"));
}

FolderWatchSubscription::FolderWatchSubscription(std::shared_ptr<SharedFolderWatch> watch, std::uint64_t id)
    : watch_(std::move(watch)), id_(id) {}

// Needs a non-null watch. The id is removed first; the shared pointer is released afterwards,
// which ends the watch if this was the last holder.
FolderWatchSubscription::~FolderWatchSubscription() { watch_->remove(id_); }

namespace {

// Throws when `path` lies in the project folder but leads out of it.
void checkInsideProjectRoot(const std::optional<std::string>& projectRoot, const char* operation,
                            const std::string& path, LastSegment last) {
  // Without a project folder no path is restricted.
  if (!projectRoot || projectRoot->empty()) return;
  // Both sides are made absolute so that a relative path is compared on equal terms.
  const std::string absolute = base::absolutePath(path);
  const std::string root = base::absolutePath(*projectRoot);
  // Nothing inside a missing folder can lead anywhere; what creates it decides where it goes.
  if (base::relativePathInside(root, absolute).empty() || !base::isDirectory(root)) return;
  // A link that is moved or removed is never followed, so only the folder holding it counts.
  const std::string checked =
      last == LastSegment::kept && absolute != root ? base::parentPath(absolute) : absolute;
  // In a project at "/p", deleting the link "/p/out" checks only "/p" and is allowed, while
  // reading "/p/out" checks the link itself and fails if it points outside.
  if (base::isInsideRoot(root, checked)) return;
  throw base::FileError(operation, path, EACCES, "the path leads out of the project through a symbolic link");
}

}  // namespace

// The member form applies the folder set now; DocumentFileAccess calls the same function with its
// copy.
void LocalEditorFileSystem::checkInsideProject(const char* operation, const std::string& path,
                                               LastSegment last) const {
  checkInsideProjectRoot(projectRoot_, operation, path, last);
}

std::string DocumentFileAccess::readFile(const std::string& path) const {
  checkInsideProjectRoot(projectRoot_, "read", path, LastSegment::followed);
  return base::readTextFile(path);
}

void DocumentFileAccess::writeFile(const std::string& path, std::string_view text) const {
  // Checked before the chain is followed, so no link of it may lead out of the project.
  checkInsideProjectRoot(projectRoot_, "write", path, LastSegment::followed);
  // Writing to the end of the link chain matters because an atomic write replaces the file at its
  // path, which would turn a link into a plain file.
  base::writeFileAtomically(editorWriteTarget(path), text, writeOptions_);
}

LocalEditorFileSystem::LocalEditorFileSystem(base::AtomicWriteOptions writeOptions)
    : writeOptions_(std::move(writeOptions)) {}

LocalEditorFileSystem::~LocalEditorFileSystem() = default;

std::shared_ptr<LocalEditorFileSystem> LocalEditorFileSystem::shared() {
  // Built on first use and kept until the program ends, so the project folder and picker set on it
  // apply to all its users.
  static const std::shared_ptr<LocalEditorFileSystem> instance = std::make_shared<LocalEditorFileSystem>();
  return instance;
}

base::Future<bool> LocalEditorFileSystem::exists(const std::string& path) const {
  // Links are not followed, so a dangling link exists. No project check is made here.
  return base::makeReadyFuture(base::statPath(path, base::FollowLinks::no).has_value());
}

base::Future<std::string> LocalEditorFileSystem::readFile(const std::string& path) const {
  // The access object is made afresh for each call and so takes the current project folder.
  return localEditorFileResult<std::string>([&] { return documentFileAccess().readFile(path); });
}

base::Future<std::string> LocalEditorFileSystem::readBytes(const std::string& path) const {
  return localEditorFileResult<std::string>([&] {
    checkInsideProject("read", path, LastSegment::followed);
    // Reads raw bytes, so content that is not UTF-8 does not fail as it does in readFile.
    return base::readFile(path);
  });
}

base::Future<std::vector<std::string>> LocalEditorFileSystem::listFilesRecursive(const std::string& root) const {
  return localEditorFileResult<std::vector<std::string>>([&] { return projectFilesBelow(root); });
}

base::Future<void> LocalEditorFileSystem::writeFile(const std::string& path, const std::string& text) const {
  return localEditorFileResult<void>([&] { documentFileAccess().writeFile(path, text); });
}

base::Future<void> LocalEditorFileSystem::writeBytes(const std::string& path, const std::string& bytes) const {
  return localEditorFileResult<void>([&] {
    checkInsideProject("write", path, LastSegment::followed);
    // The check above comes first, so no folders are created by way of a link out of the project.
    // The path is made absolute so that a bare file name also has a parent.
    base::makeDirectories(base::parentPath(base::absolutePath(path)));
    base::writeFileAtomically(editorWriteTarget(path), bytes, writeOptions_);
  });
}

base::Future<void> LocalEditorFileSystem::createDirectory(const std::string& path) const {
  return localEditorFileResult<void>([&] {
    checkInsideProject("make folder", path, LastSegment::followed);
    base::makeDirectories(path);
  });
}

base::Future<void> LocalEditorFileSystem::createFile(const std::string& path) const {
  return localEditorFileResult<void>([&] {
    checkInsideProject("create", path, LastSegment::followed);
    base::makeDirectories(base::parentPath(path));
    // O_EXCL makes the existence test and the creation one step, so a file that appears in between
    // is not opened or emptied.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    // Something already at the path counts as success; other errors are reported.
    if (errno != EEXIST) throw base::FileError("create", path, errno);
  });
}

base::Future<void> LocalEditorFileSystem::rename(const std::string& from, const std::string& to) const {
  return localEditorFileResult<void>([&] {
    checkInsideProject("rename", from, LastSegment::kept);
    // The target's last segment is not followed either, because rename replaces a link there and
    // does not write through it.
    checkInsideProject("rename", to, LastSegment::kept);
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) throw base::FileError("rename", from, error.value());
  });
}

base::Future<void> LocalEditorFileSystem::copy(const std::string& from, const std::string& to) const {
  return localEditorFileResult<void>([&] {
    namespace fs = std::filesystem;
    checkInsideProject("copy", from, LastSegment::followed);
    checkInsideProject("copy", to, LastSegment::followed);
    std::error_code error;
    // Follows links, so a link to a folder is copied as a folder. A missing source gives false and
    // then fails in copy_file.
    if (fs::is_directory(from, error)) {
      // An existing target folder is merged into: files of the same name are overwritten, others
      // stay. Links inside the source are copied as links.
      fs::create_directories(to, error);
      if (!error)
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                               fs::copy_options::copy_symlinks, error);
    } else {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    }
    if (error) throw base::FileError("copy", from, error.value());
  });
}

base::Future<void> LocalEditorFileSystem::deletePath(const std::string& path) const {
  return localEditorFileResult<void>([&] {
    checkInsideProject("delete", path, LastSegment::kept);
    std::error_code error;
    // remove_all reports no error for a missing path, which makes deleting twice harmless.
    std::filesystem::remove_all(path, error);
    if (error) throw base::FileError("delete", path, error.value());
  });
}

base::Future<TrashOutcome> LocalEditorFileSystem::moveToTrash(const std::string& path) const {
  return localEditorFileResult<TrashOutcome>([&] {
    checkInsideProject("move to trash", path, LastSegment::kept);
    // The qualifier selects the free function; the plain name would find this member. Only the
    // outcome is passed on, without the path in the trash.
    return editor::moveToTrash(path).outcome;
  });
}

std::vector<FileEntry> LocalEditorFileSystem::listDirectory(const std::string& folder,
                                                            const std::optional<std::string>& filter,
                                                            const std::atomic<bool>* cancelled) const {
  return listDirectoryTree(folder, filter, cancelled);
}

base::Future<std::optional<std::string>> LocalEditorFileSystem::pickDirectory() const {
  // No picker gives the same answer as a cancelled one, so callers need a single case for both.
  if (!directoryPicker_) return base::makeReadyFuture(std::optional<std::string>());
  return directoryPicker_();
}

std::unique_ptr<FolderWatchSubscription> LocalEditorFileSystem::watchDirectory(
    const std::string& folder, std::function<void()> onChange, ToolFolders toolFolders) {
  const std::string absolute = base::absolutePath(folder);
  const bool skipTools = toolFolders == ToolFolders::skipped;
  // The two kinds of watch of one folder see different changes, so they are kept apart.
  const std::string key = skipTools ? absolute + "\n(listed)" : absolute;
  // Indexing adds an empty entry for a new key. lock returns null for that and for a watch whose
  // subscribers have all gone, so both cases open a new one.
  std::shared_ptr<SharedFolderWatch> watch = watches_[key].lock();
  if (!watch) {
    watch = SharedFolderWatch::open(absolute, skipTools ? fileTreeToolNames() : std::set<std::string>{});
    if (!watch) {
      // Takes out the entry that the lookup above added or found expired.
      watches_.erase(key);
      return nullptr;
    }
    // The map holds the watch weakly; a strong pointer here would keep it running after the last
    // subscription ends.
    watches_[key] = watch;
  }
  // The subscriber is added while the local pointer still holds the watch, which then moves into
  // the subscription.
  const std::uint64_t id = watch->add(std::move(onChange));
  return std::make_unique<FolderWatchSubscription>(std::move(watch), id);
}

std::size_t LocalEditorFileSystem::activeWatchCount() const {
  std::size_t count = 0;
  // Entries of ended watches stay in the map until their key is asked for again, so the map's size
  // would count too many.
  for (const auto& [folder, watch] : watches_) count += watch.expired() ? 0 : 1;
  return count;
}

}  // namespace tovik::editor
