#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/future.h"
#include "editor/core/edit/text_change.h"
#include "editor/widgets/code_editor/analysis_providers.h"
#include "editor/widgets/code_editor/doc_position.h"
#include "editor/widgets/code_editor/editor_language.h"
#include "editor/widgets/code_editor/line_list.h"
#include "quillon/foundation/change_notifier.h"

namespace base {
class EventLoop;
}

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

class AnalysisScheduler;
class AutosaveScheduler;
class FileWatcher;
class LocalEditorFileSystem;
class UndoStack;

// What a document is wired to when it is made.
struct EditorDocumentContext {
  // Reads, writes and watches the document's file; required once a file is loaded.
  LocalEditorFileSystem* fileSystem = nullptr;
  AnalysisProviders analysis;
  // The open project's folder; imports are read only from inside it (the document's own
  // folder when there is no project).
  std::function<std::optional<std::string>()> projectFolder;
};

// The text of one file open in the code editor, with its cursors, undo history, dirty state,
// autosave, analysis and file watching. Every change notifies the listeners.
class EditorDocument : public quillon::ChangeNotifier, public std::enable_shared_from_this<EditorDocument> {
 public:
  using AnalysisResultPtr = std::shared_ptr<const analysis::AnalysisResult>;
  using SaveErrorHandler = std::function<void(std::exception_ptr)>;

  static std::shared_ptr<EditorDocument> create(EditorDocumentContext context = {});
  ~EditorDocument() override;

  // Queries.
  const LineList& lines() const { return lines_; }
  // The lines joined with "\n"; joined again only after the lines changed.
  std::string text() const { return *sharedText(); }
  // The same text without a copy; it never changes, an edit joins a new one.
  std::shared_ptr<const std::string> sharedText() const;
  // The same text joined on a worker, where a large document's join holds no letter back: the
  // text of the lines as they are now, kept as `sharedText` while they stay so.
  base::Future<std::shared_ptr<const std::string>> sharedTextOffLoop();
  // How `text`, when it is the latest text joined, differs from the one joined before it; an
  // empty change otherwise.
  TextChange changeInto(const std::shared_ptr<const std::string>& text) const;
  int lineCount() const { return static_cast<int>(lines_.size()); }
  std::string lineAt(int index) const;
  DocPosition cursor() const { return cursors_.front().position; }
  DocSelection selection() const { return cursors_.front().selection(); }
  std::vector<CursorState> cursors() const { return cursors_; }
  int cursorCount() const { return static_cast<int>(cursors_.size()); }
  bool hasSelection() const;
  bool hasMultipleCursors() const { return cursors_.size() > 1; }
  std::string selectedText() const;
  EditorLanguage language() const { return editorLanguageForPath(path_); }
  DocPosition wordBoundaryLeft(DocPosition position) const;
  DocPosition wordBoundaryRight(DocPosition position) const;
  std::optional<DocPosition> findMatchingBracket(DocPosition position) const;

  const std::optional<std::string>& path() const { return path_; }
  bool dirty() const { return dirty_; }
  std::optional<std::string> savedText() const {
    return savedText_ ? std::optional<std::string>(*savedText_) : std::nullopt;
  }
  std::exception_ptr lastSaveError() const { return lastSaveError_; }
  // A save is under way: its disk work runs on a worker.
  bool saving() const { return !lastWrite_.isReady(); }
  // Another program changed the file while this buffer had unsaved changes: nothing writes the
  // buffer over the disk's text until the user chose (reload, or keep this version).
  bool hasExternalConflict() const { return externalConflict_; }
  bool disposed() const { return disposed_; }
  bool watchSuspended() const { return watchSuspended_; }
  AnalysisResultPtr analysisResult() const;
  AnalysisResultPtr importScope() const;
  // Whether `analysisResult` is the analysis with imports of the current text.
  bool analysisIsCurrent() const;
  // Whether that analysis is stored or on its way (a change waits, or a run is going).
  bool analysisIsCurrentOrComing() const;

  std::function<void()> onExternalChange;
  SaveErrorHandler onSaveError;

  // Cursor operations: no text change, no undo step, no dirty mark.
  void setCursor(DocPosition position);
  void setCursors(const std::vector<CursorState>& cursors);
  void addCursorAt(DocPosition position);
  void setSelection(const DocSelection& selection);
  void reduceToPrimaryCursor();
  void selectAllOccurrences();
  void moveCursorLeft(bool selecting = false);
  void moveCursorRight(bool selecting = false);
  void moveCursorUp(bool selecting = false);
  void moveCursorDown(bool selecting = false);
  void moveCursorWordLeft(bool selecting = false);
  void moveCursorWordRight(bool selecting = false);
  void moveCursorToLineStart(bool selecting = false);
  void moveCursorToLineEnd(bool selecting = false);
  void moveCursorToSmartLineStart(bool selecting = false);
  void moveCursorToSmartLineEnd(bool selecting = false);
  void moveCursorToDocStart(bool selecting = false);
  void moveCursorToDocEnd(bool selecting = false);

  // Edits: each is one undo step.
  void insertAtCursor(const std::string& text);
  void insertTab();
  void replaceSelection(const std::string& text);
  void setText(const std::string& text);
  void deleteSelection();
  void deleteBackward();
  void deleteForward();
  void deleteWordBackward();
  void deleteWordForward();
  void deleteToLineEnd();
  void deleteLine();
  void duplicateLine();
  void moveLineUp();
  void moveLineDown();
  void toggleComment();
  void indentLines();
  void dedentLines();
  void undo();
  void redo();
  UndoStack& history();

  // The file.
  base::Future<void> loadFile(std::string path);
  base::Future<void> reloadFile();
  base::Future<void> reconcileWithDisk();
  base::Future<bool> saveFile();
  base::Future<bool> flushAutosave();
  void cancelAutosave();
  // "Keep my version": the disk's text is acknowledged, so the next save writes this buffer.
  void keepBufferOverDisk();
  void suspendWatch();
  void resumeWatch();
  void updatePathAfterRename(const std::string& newPath);
  AnalysisResultPtr analyzeNow();
  // A synchronous analysis of another text (a part of this one), neither stored nor notified.
  AnalysisResultPtr analyzeText(std::string_view text);
  // The same analysis away from the loop of the text `gather` makes there; `abandoned`, set on
  // the loop, ends it. `thenOffLoop` reads the result there (AnalysisScheduler::analyzeTextOffLoop).
  base::Future<bool> analyzeTextOffLoop(std::function<std::shared_ptr<const std::string>()> gather,
                                        std::shared_ptr<const std::atomic<bool>> abandoned,
                                        std::function<void(const analysis::AnalysisResult&)> thenOffLoop);
  // The analysis's import loader: the text of an import, read only from inside the project.
  base::Future<std::optional<std::string>> loadImport(const std::string& importPath);
  void dispose();

  AutosaveScheduler& autosave();
  FileWatcher& watcher();
  AnalysisScheduler& analysisScheduler() { return *analysis_; }

 private:
  explicit EditorDocument(EditorDocumentContext context);
  void wireAnalysis();

  // Cursor plumbing.
  DocPosition clampPosition(DocPosition position) const;
  void clampAllCursors();
  void mergeCursors();
  template <class Move>
  void moveCursors(bool selecting, Move move);
  std::string textInRange(const DocSelection& selection) const;

  // Edit plumbing.
  struct RangeEdit;
  void pushUndo();
  void markDirty();
  void scheduleAnalysis();
  void finishEdit();
  void safeNotify();
  DocPosition replaceRange(DocPosition first, DocPosition last, const std::string& text);
  template <class Plan>
  void editAtEveryCursor(Plan plan);
  RangeEdit insertionAt(const CursorState& cursor, const std::string& text, bool enterIndents) const;
  std::vector<int> collectAffectedLines() const;
  void adjustCursorsForShifts(const std::map<int, int>& shifts);
  void installLines(LineList lines);
  // The text of `lines`, the saved text itself when it is the same; a large one made anew is
  // freed off `loop` once its holders there let it go.
  static std::shared_ptr<const std::string> joinedOrSaved(const LineList& lines,
                                                          const std::shared_ptr<const std::string>& saved,
                                                          base::EventLoop* loop);
  // A join on a worker, of lines changed since the text joined before it, and those who wait for it.
  struct TextJoin {
    LineList lines;
    LineList before;
    std::shared_ptr<const std::string> beforeText;
    // Found on the worker.
    LineList::AlikeEnds ends;
    std::vector<base::Promise<std::shared_ptr<const std::string>>> waiting;
  };
  static base::Future<void> finishJoin(std::weak_ptr<EditorDocument> weak, std::shared_ptr<TextJoin> join,
                                       std::shared_ptr<const std::string> saved);

  // File plumbing.
  base::Future<bool> performSave(std::string path, std::shared_ptr<const std::string> text);
  base::Future<void> handleWatcherEvent();
  // The disk holds text that neither this buffer nor its last save wrote.
  bool isForeignText(const std::string& disk) const;
  void noteExternalChange(std::string disk);
  void installSavedTextAsLines();
  void rememberSaved(std::string text);
  void rememberSaved(std::shared_ptr<const std::string> text);
  FileWatcher& watcherOrCreate();

  EditorDocumentContext context_;
  LineList lines_;
  // The last joined text and the lines it was joined from (shared, so any edit tells).
  mutable LineList joinedLines_;
  mutable std::shared_ptr<const std::string> joinedText_ = std::make_shared<const std::string>();
  // The join on a worker now, of lines as they were when it started.
  std::shared_ptr<TextJoin> joining_;
  // How the latest text joined differs from the one joined before it.
  mutable TextChange lastJoinChange_;
  std::vector<CursorState> cursors_{CursorState{}};
  std::optional<std::string> path_;
  bool dirty_ = false;
  // Shared with joinedText_ while the buffer holds what was last read or written.
  std::shared_ptr<const std::string> savedText_;
  std::exception_ptr lastSaveError_;
  bool externalConflict_ = false;
  std::optional<std::string> conflictDiskText_;
  // Counts changes of the text, so a write can tell whether the text moved on while it ran.
  std::uint64_t textVersion_ = 0;
  // Answered when the last write asked for has ended.
  base::Future<void> lastWrite_ = base::makeReadyFuture();
  std::unique_ptr<UndoStack> history_;
  std::unique_ptr<FileWatcher> watcher_;
  std::shared_ptr<AutosaveScheduler> autosave_;
  std::shared_ptr<AnalysisScheduler> analysis_;
  bool disposed_ = false;
  bool watchSuspended_ = false;
};

}  // namespace tovik::editor
