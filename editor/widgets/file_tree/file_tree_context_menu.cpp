/*
 * Runs the menus of the file tree and the file operations behind them. The operations are
 * coroutines that follow one pattern: ask the user, settle a name clash, check the paths against
 * the project, then change the disk. Cut and paste, rename and drop all end in the same move step.
 * Each coroutine keeps its own reference to the dialogs, because after a wait these tell whether
 * the tree is still mounted; the menu's members are used again once that has been confirmed.
 * Errors thrown by the file operations end in the log, not at the caller.
 */
#include "editor/widgets/file_tree/file_tree_context_menu.h"

#include <exception>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "editor/core/fs/file_tree_clipboard.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_paths.h"
#include "editor/widgets/file_tree/file_tree_path_guard.h"

namespace tovik::editor {
namespace {

// Folders themselves are not listed, just the files in the children the entry already holds; a
// folder whose children are empty adds nothing.
void fileTreeCollectFiles(const FileEntry& entry, std::vector<std::string>& out) {
  if (!entry.isDir) {
    out.push_back(entry.path);
    return;
  }
  for (const FileEntry& child : entry.children) fileTreeCollectFiles(child, out);
}

std::string fileTreeJoin(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Links are not followed, so a link to a folder counts as a single entry and not as a folder to
// walk into. A path that does not exist gives false as well.
bool fileTreeIsFolder(const std::string& path) {
  const auto status = base::statPath(path, base::FollowLinks::no);
  return status && status->type == base::FileType::directory;
}

}  // namespace

std::vector<std::string> fileTreeFilesBelow(const FileEntry& entry) {
  std::vector<std::string> files;
  fileTreeCollectFiles(entry, files);
  return files;
}

// The clipboard is held by reference and must outlive this menu; the file system and the dialogs
// are shared.
FileTreeContextMenu::FileTreeContextMenu(std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                         FileTreeClipboard& clipboard, std::shared_ptr<FileTreeDialogs> dialogs,
                                         DiagnosticPrint log)
    : fileSystem_(std::move(fileSystem)), clipboard_(clipboard), dialogs_(std::move(dialogs)), log_(std::move(log)) {}

// A missing callback and a missing project both become an empty string, which is what the path
// guards then receive.
std::string FileTreeContextMenu::root_() const {
  const std::optional<std::string> root = getProjectRoot ? getProjectRoot() : std::nullopt;
  return root ? *root : std::string();
}

// Returns the opposite of `inside`: true means stop, so a caller can leave directly on the result.
// A refusal is logged here, and callers add no message of their own.
bool FileTreeContextMenu::refuse_(const std::string& operation, const std::string& path, bool inside) {
  if (!inside) log_("[file-tree] " + operation + " refused, outside the project: " + path);
  return !inside;
}

// True means the name was refused. The reason is worded with default texts and not with those of
// the dialogs.
bool FileTreeContextMenu::refuseName_(const std::string& name) {
  const std::optional<std::string> error = fileTreeNameError(name, FileTreeTexts{});
  if (error) log_("[file-tree] name refused (" + *error + "): " + name);
  return error.has_value();
}

// Writes through a member, so a coroutine confirms that the tree is still mounted before it calls
// this.
void FileTreeContextMenu::logFailure_(const std::string& operation, const std::string& path,
                                      std::exception_ptr error) {
  log_("[file-tree] " + operation + " failed: " + path + ": " + base::exceptionText(error));
}

// Lets go of the open documents at a path that is about to be replaced. A single file is released
// directly; a folder is walked so that the files below it are released one by one.
void FileTreeContextMenu::releaseFilesBelow_(const std::string& path) {
  if (!releaseOpenDocument) return;
  if (!fileTreeIsFolder(path)) {
    releaseOpenDocument(path);
    return;
  }
  // Listed from the disk without a filter, because a path is all there is to go by here, not an
  // entry of the tree.
  FileEntry folder{base::fileName(path), path, true, fileSystem_->listDirectory(path, std::nullopt), false};
  for (const std::string& file : fileTreeFilesBelow(folder)) releaseOpenDocument(file);
}

// The ids are matched as plain strings in showForEntry, so a new or renamed id has to change in
// both places. The root row gets no cut, copy, rename or delete.
std::vector<FileTreeMenuItem> FileTreeContextMenu::entryMenuItems(const FileEntry& entry, bool isRootRow) const {
  const FileTreeTexts t = dialogs_->texts();
  std::vector<FileTreeMenuItem> items{{"new_file", t.newFile()}, {"new_dir", t.newFolder()}, FileTreeMenuItem::divider()};
  if (!isRootRow) {
    items.push_back({"cut", t.cut()});
    items.push_back({"copy", t.copy()});
  }
  // Paste stays in the menu with an empty clipboard; the flag passed along says whether there is a
  // path to paste.
  items.push_back({"paste", t.paste(), clipboard_.hasPath()});
  items.push_back(FileTreeMenuItem::divider());
  if (!isRootRow) {
    items.push_back({"rename", t.rename()});
    items.push_back({"delete", t.deleteItem()});
    items.push_back(FileTreeMenuItem::divider());
  }
  items.push_back({"copy_abs", t.copyAbsolutePath()});
  items.push_back({"copy_rel", t.copyPathFromProject()});
  items.push_back({"copy_name", entry.isDir ? t.copyFolderName() : t.copyFileName()});
  if (entry.isDir) {
    items.push_back(FileTreeMenuItem::divider());
    items.push_back({"collapse_all", t.collapseAll()});
  }
  return items;
}

// These ids are matched in showForEmptySpace, again as plain strings.
std::vector<FileTreeMenuItem> FileTreeContextMenu::emptySpaceMenuItems() const {
  const FileTreeTexts t = dialogs_->texts();
  return {{"new_file", t.newFile()},
          {"new_dir", t.newFolder()},
          {"paste", t.paste(), clipboard_.hasPath()},
          FileTreeMenuItem::divider(),
          {"open_folder", t.openFolder()}};
}

// The entry is taken by value: the coroutine reads it after the menu has closed, when a rescan may
// already have replaced the tree it came from.
base::Future<void> FileTreeContextMenu::showForEntry(quillon::Offset position, FileEntry entry, bool isRootRow) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  std::vector<FileTreeMenuItem> items = entryMenuItems(entry, isRootRow);
  const std::optional<std::string> chosen = co_await dialogs->showMenu(position, std::move(items));
  if (!dialogs->mounted() || !chosen) co_return;
  // On a file the action applies to the folder around it: for /p/a/x.tovik, new files and pastes
  // go to /p/a.
  const std::string folder = entry.isDir ? entry.path : parentOf(entry.path);
  const std::string& id = *chosen;
  // The conditions below repeat the rules by which the menu was filled, so an id that was not
  // offered for this row does nothing.
  if (id == "new_file") {
    co_await createNewFile(folder);
  } else if (id == "new_dir") {
    co_await createNewDirectory(folder);
  } else if (id == "cut" && !isRootRow) {
    clipboard_.cut(entry.path);
  } else if (id == "copy" && !isRootRow) {
    clipboard_.copy(entry.path);
  } else if (id == "paste") {
    co_await paste(folder);
  } else if (id == "rename" && !isRootRow) {
    co_await renameEntry(entry);
  } else if (id == "delete" && !isRootRow) {
    co_await deleteEntry(entry);
  } else if (id == "copy_abs") {
    dialogs->copyToClipboard(entry.path);
  } else if (id == "copy_rel") {
    dialogs->copyToClipboard(relativeTo(entry.path, getProjectRoot ? getProjectRoot() : std::nullopt));
  } else if (id == "copy_name") {
    dialogs->copyToClipboard(entry.name);
  } else if (id == "collapse_all" && entry.isDir) {
    if (onCollapseAll) onCollapseAll(entry.path);
  }
}

// The root path and the callback are held by value for the same reason as in showForEntry: they
// are used after the wait.
base::Future<void> FileTreeContextMenu::showForEmptySpace(quillon::Offset position, std::string rootPath,
                                                          std::function<void()> openFolder) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  std::vector<FileTreeMenuItem> items = emptySpaceMenuItems();
  const std::optional<std::string> chosen = co_await dialogs->showMenu(position, std::move(items));
  if (!dialogs->mounted() || !chosen) co_return;
  if (*chosen == "new_file") {
    co_await createNewFile(rootPath);
  } else if (*chosen == "new_dir") {
    co_await createNewDirectory(rootPath);
  } else if (*chosen == "paste") {
    co_await paste(rootPath);
  } else if (*chosen == "open_folder" && openFolder) {
    openFolder();
  }
}

base::Future<void> FileTreeContextMenu::createNewFile(std::string folder) { return createEntry_(std::move(folder), false); }

base::Future<void> FileTreeContextMenu::createNewDirectory(std::string folder) {
  return createEntry_(std::move(folder), true);
}

// Files and folders share these steps and differ in the dialog's texts, the suggested name, the
// ending and the final call.
base::Future<void> FileTreeContextMenu::createEntry_(std::string folder, bool isFolder) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  const FileTreeTexts t = dialogs->texts();
  std::string title = isFolder ? t.newFolderTitle() : t.newFileTitle();
  std::string initial = isFolder ? "" : ".tovik";
  std::optional<std::string> name = co_await dialogs->showFileNameDialog(std::move(title), std::move(initial));
  if (!dialogs->mounted() || !name) co_return;
  if (refuseName_(*name)) co_return;
  // The ending is compared with case: "page.TOVIK" becomes "page.TOVIK.tovik".
  static const std::string extension = ".tovik";
  // "page" becomes "page.tovik" and "a.txt" becomes "a.txt.tovik", while "page.tovik" stays. The
  // length is tested first because the subtraction is unsigned and would wrap for a name shorter
  // than the ending.
  if (!isFolder && (name->size() < extension.size() || name->compare(name->size() - extension.size(), extension.size(), extension) != 0))
    *name += extension;
  // Comes after the ending is added, so the clash is looked for under the name that will really be
  // written.
  std::optional<std::string> target = co_await resolveConflict_(folder, fileTreeJoin(folder, *name), *name);
  if (!dialogs->mounted() || !target) co_return;
  const std::string operation = isFolder ? "create folder" : "create file";
  // Checks the settled target and not the folder, since the conflict dialog may have changed the
  // name.
  if (refuse_(operation, *target, fileTreeReachInside(root_(), *target))) co_return;
  try {
    // Named before the wait: the compiler destroyed the temporary of a conditional awaited as it
    // stood twice, the second time after its state was freed.
    base::Future<void> creating =
        isFolder ? fileSystem_->createDirectory(*target) : fileSystem_->createFile(*target);
    co_await creating;
  } catch (...) {
    // The tree, and this menu with it, may have gone while the file system worked.
    if (!dialogs->mounted()) co_return;
    logFailure_(operation, *target, std::current_exception());
  }
}

// Settles where an entry may go. A free target is returned as it is; for a taken one the user
// decides, and none means that the operation should stop.
base::Future<std::optional<std::string>> FileTreeContextMenu::resolveConflict_(std::string folder, std::string target,
                                                                               std::string name) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  const bool taken = co_await fileSystem_->exists(target);
  if (!taken) co_return target;
  const std::optional<std::string> chosen = co_await dialogs->showConflictDialog(name);
  if (!dialogs->mounted() || !chosen) co_return std::nullopt;
  // The unchanged name is the answer for replacing what is there, so the taken target is returned.
  if (*chosen == name) co_return target;
  // The dialog checks its field; a name that would leave the folder is refused all the same.
  if (refuseName_(*chosen)) co_return std::nullopt;
  co_return fileTreeJoin(folder, *chosen);
}

// Pastes into the folder by moving a cut entry or copying a copied one. The source is checked
// before any dialog opens, so the user is not asked about a paste that would be refused anyway.
base::Future<void> FileTreeContextMenu::paste(std::string folder) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  if (!clipboard_.hasPath()) co_return;
  // Path and mode are copied before the first wait, because the clipboard may hold something else
  // by the time the conflict dialog closes.
  const std::string source = *clipboard_.path;
  const bool cut = clipboard_.isCut;
  const std::string root = root_();
  // A cut takes the source away, so it has to pass the guard that moveTo_ applies; a copy just
  // reads it and goes through the other one.
  if (refuse_(cut ? "move" : "copy", source,
              cut ? fileTreeEntryInside(root, source) : fileTreeReachInside(root, source)))
    co_return;
  // Pasting /p/a into /p/a/b stops here, for a cut as for a copy.
  if (fileTreeIsFolder(source) && fileTreeFolderWithin(folder, source)) {
    log_("[file-tree] paste refused, a folder cannot go into itself: " + source + " into " + folder);
    co_return;
  }
  const std::string name = base::fileName(source);
  std::optional<std::string> target = co_await resolveConflict_(folder, fileTreeJoin(folder, name), name);
  if (!dialogs->mounted() || !target) co_return;
  // Pasting /p/x.tovik into /p and keeping the name leads back to the source. There is nothing to
  // do, and a cut entry stays on the clipboard.
  if (*target == source) co_return;
  if (cut) {
    // Cleared after a successful move, as the old path is gone; after a failed one the entry stays
    // and can be pasted again. The mounted check runs after the move, because && evaluates its
    // left side first.
    if (co_await moveTo_(source, *target) && dialogs->mounted()) clipboard_.clear();
    co_return;
  }
  // Needed for the copy alone, since moveTo_ checks the target of a move itself.
  if (refuse_("copy", *target, fileTreeReachInside(root, *target))) co_return;
  try {
    co_await fileSystem_->copy(source, *target);
  } catch (...) {
    if (!dialogs->mounted()) co_return;
    logFailure_("copy", *target, std::current_exception());
  }
}

// True means that the entry was moved on disk, even if the tree went away meanwhile, so a caller
// checks for that before it uses a member.
base::Future<bool> FileTreeContextMenu::moveTo_(std::string source, std::string target) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  const std::string root = root_();
  // Both ends are checked here because rename and drop arrive without a check of their own.
  if (refuse_("move", source, fileTreeEntryInside(root, source))) co_return false;
  if (refuse_("move", target, fileTreeEntryInside(root, target))) co_return false;
  const bool replacing = base::statPath(target, base::FollowLinks::no).has_value();
  // Has to precede the rename: afterwards the path holds the moved entry, and the files it
  // replaced can no longer be listed.
  if (replacing) releaseFilesBelow_(target);
  try {
    co_await fileSystem_->rename(source, target);
  } catch (...) {
    if (dialogs->mounted()) logFailure_("move", source, std::current_exception());
    co_return false;
  }
  // The move itself succeeded, but the callback below belongs to a menu that may be gone, so
  // nobody is told.
  if (!dialogs->mounted()) co_return true;
  if (onFileRenamed) onFileRenamed(source, target);
  co_return true;
}

// Renames within the same folder. Confirming the dialog with the old name ends it without touching
// the disk.
base::Future<void> FileTreeContextMenu::renameEntry(FileEntry entry) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  std::string title = dialogs->texts().rename();
  std::string initial = entry.name;
  const std::optional<std::string> name = co_await dialogs->showFileNameDialog(std::move(title), std::move(initial));
  if (!dialogs->mounted() || !name || *name == entry.name) co_return;
  if (refuseName_(*name)) co_return;
  const std::string folder = parentOf(entry.path);
  std::optional<std::string> target = co_await resolveConflict_(folder, fileTreeJoin(folder, *name), *name);
  // The conflict dialog can lead back to the start: renaming a to a taken b and then choosing a
  // gives the entry's own path.
  if (!dialogs->mounted() || !target || *target == entry.path) co_return;
  (void)co_await moveTo_(entry.path, *target);
}

// Asks first, then moves the entry to the trash. When that throws, the documents stay open and no
// deletion is reported.
base::Future<void> FileTreeContextMenu::deleteEntry(FileEntry entry) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  std::string name = entry.name;
  const bool confirmed = co_await dialogs->showDeleteConfirmDialog(entry.isDir, std::move(name));
  if (!dialogs->mounted() || !confirmed) co_return;
  if (refuse_("delete", entry.path, fileTreeEntryInside(root_(), entry.path))) co_return;
  try {
    const TrashOutcome outcome = co_await fileSystem_->moveToTrash(entry.path);
    if (!dialogs->mounted()) co_return;
    // The outcome is logged when the entry was deleted outright, as it cannot be brought back from
    // the trash then.
    if (outcome == TrashOutcome::deleted) log_("[file-tree] no trash could take it, deleted: " + entry.path);
  } catch (...) {
    if (dialogs->mounted()) logFailure_("delete", entry.path, std::current_exception());
    co_return;
  }
  // Released before anyone hears of it, so the code editor has nothing left to write back.
  const std::vector<std::string> files = fileTreeFilesBelow(entry);
  // The paths come from the entry as the tree knew it, since the disk no longer has them. Two
  // passes keep the order across files: with a and b, both are released before a is reported.
  if (releaseOpenDocument)
    for (const std::string& file : files) releaseOpenDocument(file);
  if (onFileDeleted)
    for (const std::string& file : files) onFileDeleted(file);
}

bool FileTreeContextMenu::acceptsDrop(const std::string& folder, const std::string& source) {
  if (source == folder) return false;
  if (!base::relativePathInside(source, folder).empty()) return false;
  // An entry already directly in the folder has nowhere to go: /p/a/x dropped on /p/a is turned
  // down, on /p it is accepted.
  return parentOf(source) != folder;
}

// Tests the drop again itself, so it does not rely on the caller having asked acceptsDrop. It then
// moves the entry as a cut and paste would, but leaves the clipboard alone.
base::Future<void> FileTreeContextMenu::dropEntry(DragFileData source, std::string folder) {
  std::shared_ptr<FileTreeDialogs> dialogs = dialogs_;
  if (!acceptsDrop(folder, source.path) || fileTreeFolderWithin(folder, source.path)) co_return;
  std::optional<std::string> target =
      co_await resolveConflict_(folder, fileTreeJoin(folder, source.name), source.name);
  if (!dialogs->mounted() || !target || *target == source.path) co_return;
  (void)co_await moveTo_(source.path, *target);
}

}  // namespace tovik::editor
