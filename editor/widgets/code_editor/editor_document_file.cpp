#include <cerrno>
#include <stdexcept>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/code_editor/autosave_scheduler.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/file_watcher.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {

namespace {

LocalEditorFileSystem& documentFileSystem(const EditorDocumentContext& context) {
  if (!context.fileSystem) throw std::logic_error("the document has no file system");
  return *context.fileSystem;
}

constexpr const char* kNotTextFile = "not a text file";

bool isNotTextFile(const base::FileError& error) { return error.errorNumber() == EILSEQ; }

std::string checkedDocumentText(std::string text, const std::string& path) {
  if (text.find('\0') != std::string::npos) throw base::FileError("read", path, EILSEQ, kNotTextFile);
  return text;
}

// The editor holds text only: UTF-8 without NUL bytes. Anything else is refused as it is, so
// it is never shown as text nor written back.
base::Future<std::string> readDocumentText(LocalEditorFileSystem& files, std::string path) {
  std::string text;
  try {
    text = co_await files.readFile(path);
  } catch (const base::FileError& error) {
    if (!isNotTextFile(error)) throw;
    throw base::FileError("read", path, EILSEQ, kNotTextFile);
  }
  co_return checkedDocumentText(std::move(text), path);
}

}  // namespace

AutosaveScheduler& EditorDocument::autosave() {
  if (!autosave_) {
    std::weak_ptr<EditorDocument> weak = weak_from_this();
    autosave_ = std::make_shared<AutosaveScheduler>(
        [weak] {
          auto self = weak.lock();
          return self && self->dirty_ && self->path_.has_value() && !self->externalConflict_;
        },
        [weak]() -> base::Future<bool> {
          auto self = weak.lock();
          if (!self || !self->path_) return base::makeReadyFuture(false);
          return self->performSave(*self->path_, self->sharedText());
        });
    if (disposed_) autosave_->dispose();
  }
  return *autosave_;
}

FileWatcher& EditorDocument::watcher() { return watcherOrCreate(); }

FileWatcher& EditorDocument::watcherOrCreate() {
  if (!watcher_) {
    std::weak_ptr<EditorDocument> weak = weak_from_this();
    watcher_ = std::make_unique<FileWatcher>(documentFileSystem(context_), [weak] {
      if (auto self = weak.lock()) (void)self->handleWatcherEvent();
    });
    if (disposed_) watcher_->dispose();
  }
  return *watcher_;
}

base::Future<void> EditorDocument::loadFile(std::string path) {
  auto self = shared_from_this();
  LocalEditorFileSystem& files = documentFileSystem(context_);
  base::Future<bool> present = files.exists(path);
  if (!co_await present) co_return;
  (void)co_await autosave().flush();
  std::string text = co_await readDocumentText(files, path);
  // A save cut short by a crash or a kill left its temporary file here.
  (void)base::removeAbandonedTemporaries(base::parentPath(path));
  path_ = path;
  rememberSaved(std::move(text));
  installSavedTextAsLines();
  externalConflict_ = false;
  conflictDiskText_.reset();
  cursors_ = {CursorState{}};
  dirty_ = false;
  ++textVersion_;
  history().clear();
  watcher().watch(path);
  scheduleAnalysis();
  notifyListeners();
}

namespace {

// What a save found and did on its worker.
struct SaveOnDisk {
  // Another program's text, found where the buffer's was to go: nothing was written.
  std::optional<std::string> foreign;
  std::exception_ptr failure;
};

// The disk is compared with what this buffer last read or wrote (`saved`, none when the file is
// not the buffer's own yet), so another program's text is never written over unseen; then the
// text is written. Off the loop: a large document's read and write, and a busy disk's syncs,
// would hold every key typed meanwhile.
SaveOnDisk saveOnDisk(const DocumentFileAccess& files, const std::string& path, const std::string& text,
                      bool compare, const std::shared_ptr<const std::string>& saved) {
  SaveOnDisk outcome;
  if (compare) {
    std::optional<std::string> disk;
    try {
      disk = checkedDocumentText(files.readFile(path), path);
    } catch (const base::FileError& error) {
      // Another program put what is not text there: that is kept, and the buffer is not written.
      if (isNotTextFile(error)) {
        outcome.failure = std::make_exception_ptr(base::FileError("write", path, EILSEQ, kNotTextFile));
        return outcome;
      }
    } catch (...) {
      // A missing or unreadable file has no text to lose.
    }
    if (disk && (!saved || *disk != *saved) && *disk != text) {
      outcome.foreign = std::move(disk);
      return outcome;
    }
  }
  try {
    files.writeFile(path, text);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  return outcome;
}

}  // namespace

base::Future<bool> EditorDocument::performSave(std::string path, std::shared_ptr<const std::string> text) {
  auto self = shared_from_this();
  // The text was taken when the save was asked for; an edit during the disk check is newer.
  const std::uint64_t version = textVersion_;
  if (externalConflict_) co_return false;
  // One write at a time, in the order they were asked for: the newest text lands last.
  base::Promise<void> written;
  const base::Future<void> before = std::exchange(lastWrite_, written.future());
  struct Done {
    base::Promise<void>& written;
    ~Done() { written.setValue(); }
  } done{written};
  co_await before;
  if (externalConflict_) co_return false;
  watcher().beginSuppress();
  base::Future<SaveOnDisk> away =
      base::runOnWorker([files = documentFileSystem(context_).documentFileAccess(), path, text,
                         compare = path_ == path, saved = savedText_] {
        return saveOnDisk(files, path, *text, compare, saved);
      });
  SaveOnDisk outcome = co_await away;
  // Mutes the watch for the events of this write, which come after it, however long it took.
  watcher().beginSuppress();
  if (outcome.foreign) {
    noteExternalChange(std::move(*outcome.foreign));
    if (onExternalChange) onExternalChange();
    co_return false;
  }
  if (outcome.failure) {
    lastSaveError_ = outcome.failure;
    if (onSaveError) onSaveError(outcome.failure);
    safeNotify();
    co_return false;
  }
  lastSaveError_ = nullptr;
  // Renamed while writing: the old file is not the document's file any more.
  if (path_ && *path_ != path) {
    safeNotify();
    co_return true;
  }
  path_ = path;
  rememberSaved(std::move(text));
  // An edit made while the write ran is not on disk yet: it stays dirty and is written next.
  if (textVersion_ == version) {
    dirty_ = false;
  } else if (!disposed_) {
    autosave().schedule();
  }
  safeNotify();
  co_return true;
}

base::Future<bool> EditorDocument::saveFile() {
  if (!path_) return base::makeReadyFuture(false);
  return autosave().trackExternalSave(performSave(*path_, sharedText()));
}

base::Future<bool> EditorDocument::flushAutosave() { return autosave().flush(); }

void EditorDocument::cancelAutosave() { autosave().cancel(); }

void EditorDocument::keepBufferOverDisk() {
  if (!externalConflict_) return;
  if (conflictDiskText_) rememberSaved(std::move(*conflictDiskText_));
  conflictDiskText_.reset();
  externalConflict_ = false;
  safeNotify();
}

bool EditorDocument::isForeignText(const std::string& disk) const {
  return (!savedText_ || disk != *savedText_) && disk != *sharedText();
}

void EditorDocument::rememberSaved(std::string text) {
  rememberSaved(std::make_shared<const std::string>(std::move(text)));
}

void EditorDocument::rememberSaved(std::shared_ptr<const std::string> text) {
  const bool joinedIsCurrent = joinedLines_.sharesStorageWith(lines_);
  savedText_ = joinedIsCurrent && (joinedText_ == text || *joinedText_ == *text) ? joinedText_ : std::move(text);
}

void EditorDocument::installSavedTextAsLines() {
  // The lines are read from the saved text itself, and that text is already their joined form:
  // a large document is held once and never joined again to be handed out.
  lines_ = LineList::overText(savedText_);
  joinedLines_ = lines_;
  joinedText_ = savedText_;
}

void EditorDocument::noteExternalChange(std::string disk) {
  if (!dirty_) return;
  autosave().cancel();
  externalConflict_ = true;
  conflictDiskText_ = std::move(disk);
}

base::Future<void> EditorDocument::reloadFile() {
  auto self = shared_from_this();
  if (!path_) co_return;
  autosave().cancel();
  std::string text = co_await readDocumentText(documentFileSystem(context_), *path_);
  pushUndo();
  rememberSaved(std::move(text));
  installSavedTextAsLines();
  externalConflict_ = false;
  conflictDiskText_.reset();
  clampAllCursors();
  dirty_ = false;
  ++textVersion_;
  scheduleAnalysis();
  notifyListeners();
}

base::Future<void> EditorDocument::reconcileWithDisk() {
  auto self = shared_from_this();
  if (!path_) co_return;
  const std::string readPath = *path_;
  std::string disk;
  try {
    disk = co_await readDocumentText(documentFileSystem(context_), readPath);
  } catch (...) {
    co_return;
  }
  if (disposed_ || path_ != readPath || disk == *sharedText()) co_return;
  if (dirty_) {
    // Unsaved edits over an unchanged file are not a change on disk.
    if (savedText_ && disk == *savedText_) co_return;
    noteExternalChange(std::move(disk));
    if (onExternalChange) onExternalChange();
    co_return;
  }
  co_await reloadFile();
}

base::Future<void> EditorDocument::handleWatcherEvent() {
  auto self = shared_from_this();
  if (!path_ || watchSuspended_) co_return;
  const std::string readPath = *path_;
  std::string disk;
  try {
    // What is not text is no version to offer; the next save refuses to write over it.
    disk = co_await readDocumentText(documentFileSystem(context_), readPath);
  } catch (...) {
    co_return;
  }
  if (disposed_ || watchSuspended_ || path_ != readPath) co_return;
  if (!isForeignText(disk)) co_return;
  noteExternalChange(std::move(disk));
  if (onExternalChange) onExternalChange();
}

void EditorDocument::suspendWatch() {
  watchSuspended_ = true;
  if (watcher_) watcher_->stop();
}

void EditorDocument::resumeWatch() {
  watchSuspended_ = false;
  if (path_) watcher().watch(*path_);
}

void EditorDocument::updatePathAfterRename(const std::string& newPath) {
  if (autosave_) autosave_->cancel();
  if (watcher_) watcher_->stop();
  path_ = newPath;
  watcher().watch(newPath);
  safeNotify();
}

base::Future<std::optional<std::string>> EditorDocument::loadImport(const std::string& importPath) {
  auto self = shared_from_this();
  if (!path_) co_return std::nullopt;
  const std::string folder = base::parentPath(*path_);
  std::optional<std::string> project = context_.projectFolder ? context_.projectFolder() : std::nullopt;
  const std::string root = project ? *project : folder;
  const std::string joined = base::normalizePath(base::joinPath(folder, importPath));
  const std::string candidates[] = {joined,
                                    base::normalizePath(base::joinPath(folder, importPath + ".tovik")),
                                    importPath, importPath + ".tovik"};
  LocalEditorFileSystem& files = documentFileSystem(context_);
  for (const std::string& candidate : candidates) {
    // Nothing outside the project is read, whatever the import says.
    if (!base::isInsideRoot(root, candidate)) continue;
    try {
      base::Future<bool> present = files.exists(candidate);
      if (!co_await present) continue;
      co_return co_await files.readFile(candidate);
    } catch (...) {
      continue;
    }
  }
  co_return std::nullopt;
}

}  // namespace tovik::editor
