/*
 * Holds an open document's lines and cursors and routes changes to undo, autosave, analysis and
 * the listeners. Cursor calls replace or move the carets, merge them where they may meet and
 * notify, while text changes also raise the text version, mark the buffer dirty and schedule an
 * analysis before notifying. The joined text is cached beside the lines it came from, and sharing
 * storage with them is the test for whether it still holds. sharedText joins in place and
 * sharedTextOffLoop on a worker; both feed that cache and the change record behind changeInto.
 */
#include "editor/widgets/code_editor/editor_document.h"

#include <algorithm>

#include "analysis/parser/analysis_result.h"
#include "base/loop/run_on_worker.h"
#include "editor/widgets/code_editor/analysis_scheduler.h"
#include "editor/widgets/code_editor/autosave_scheduler.h"
#include "editor/widgets/code_editor/cursor_merge.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/file_watcher.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {

// Making a document takes two steps because weak_from_this gives an empty pointer until a
// shared_ptr owns the object, so the constructor could not wire the analysis callbacks itself.
std::shared_ptr<EditorDocument> EditorDocument::create(EditorDocumentContext context) {
  std::shared_ptr<EditorDocument> document(new EditorDocument(std::move(context)));
  document->wireAnalysis();
  return document;
}

EditorDocument::EditorDocument(EditorDocumentContext context) : context_(std::move(context)) {}

// Defaulted here, where the types behind the unique_ptr members are complete; the header only
// declares them.
EditorDocument::~EditorDocument() = default;

void EditorDocument::wireAnalysis() {
  // The document owns the scheduler, so callbacks holding a shared_ptr back to it could keep both
  // alive. With a weak one, a late callback finds the document gone and answers with empty text,
  // no path or no import.
  std::weak_ptr<EditorDocument> weak = weak_from_this();
  analysis_ = std::make_shared<AnalysisScheduler>(
      context_.analysis,
      [weak] {
        auto self = weak.lock();
        return self ? self->sharedText() : std::make_shared<const std::string>();
      },
      [weak]() -> std::optional<std::string> {
        auto self = weak.lock();
        return self ? self->path_ : std::nullopt;
      },
      [weak](const std::string& importPath) -> base::Future<std::optional<std::string>> {
        auto self = weak.lock();
        if (!self) return base::makeReadyFuture(std::optional<std::string>());
        return self->loadImport(importPath);
      },
      [weak] {
        if (auto self = weak.lock()) self->safeNotify();
      });
  // A run takes the join the editor passes on, or makes one, off the loop: a large document's
  // join on the loop would hold back the letter typed as the run starts.
  analysis_->setOffLoopTextProvider([weak]() -> base::Future<std::shared_ptr<const std::string>> {
    auto self = weak.lock();
    if (!self) return base::makeReadyFuture(std::make_shared<const std::string>());
    return self->sharedTextOffLoop();
  });
}

std::string EditorDocument::lineAt(int index) const {
  // An index outside the document gives an empty string, just as an empty line does.
  if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return {};
  return std::string(lines_.at(static_cast<std::size_t>(index)));
}

bool EditorDocument::hasSelection() const {
  return std::any_of(cursors_.begin(), cursors_.end(), [](const CursorState& c) { return !c.isCollapsed(); });
}

// Takes the cursors in their stored order, skips bare carets and puts one line break between the
// pieces; with nothing selected the result is empty.
std::string EditorDocument::selectedText() const {
  std::string out;
  bool any = false;
  for (const CursorState& cursor : cursors_) {
    if (cursor.isCollapsed()) continue;
    if (any) out += '\n';
    out += textInRange(cursor.selection());
    any = true;
  }
  return out;
}

DocPosition EditorDocument::wordBoundaryLeft(DocPosition position) const {
  // The namespace prefix is needed: inside the class, the member of the same name hides the free
  // function.
  return editor::wordBoundaryLeft(lines_, position);
}

DocPosition EditorDocument::wordBoundaryRight(DocPosition position) const {
  return editor::wordBoundaryRight(lines_, position);
}

std::optional<DocPosition> EditorDocument::findMatchingBracket(DocPosition position) const {
  return editor::findMatchingBracket(lines_, position);
}

EditorDocument::AnalysisResultPtr EditorDocument::analysisResult() const {
  return analysis_->analysisResult();
}
EditorDocument::AnalysisResultPtr EditorDocument::importScope() const { return analysis_->importScope(); }
bool EditorDocument::analysisIsCurrent() const { return analysis_->isCurrent(); }
bool EditorDocument::analysisIsCurrentOrComing() const { return analysis_->isCurrentOrComing(); }

// Both ends must lie on existing lines. From (0, 2) to (2, 1) over the lines "abcd", "ef" and
// "ghi" the result is "cd", "ef" and "g" joined by line breaks.
std::string EditorDocument::textInRange(const DocSelection& selection) const {
  const DocPosition first = selection.first();
  const DocPosition last = selection.last();
  if (first.line == last.line)
    return lineSlice(lines_.at(static_cast<std::size_t>(first.line)), first.column, last.column);
  std::string out = lineSliceFrom(lines_.at(static_cast<std::size_t>(first.line)), first.column);
  for (int line = first.line + 1; line < last.line; ++line) {
    out += '\n';
    out += lines_.at(static_cast<std::size_t>(line));
  }
  out += '\n';
  out += lineSlice(lines_.at(static_cast<std::size_t>(last.line)), 0, last.column);
  return out;
}

DocPosition EditorDocument::clampPosition(DocPosition position) const {
  const int line = std::clamp(position.line, 0, lineCount() - 1);
  const int length = lineLength(lines_.at(static_cast<std::size_t>(line)));
  return {line, std::clamp(position.column, 0, length)};
}

void EditorDocument::clampAllCursors() {
  for (CursorState& cursor : cursors_) {
    cursor.position = clampPosition(cursor.position);
    cursor.anchor = clampPosition(cursor.anchor);
  }
  // Clamping can bring carets together, for instance two that lay beyond the end of the same line.
  mergeCursors();
}

void EditorDocument::mergeCursors() { cursors_ = editor::mergeCursors(std::move(cursors_)); }

void EditorDocument::setCursor(DocPosition position) {
  cursors_ = {CursorState::collapsed(clampPosition(position))};
  notifyListeners();
}

void EditorDocument::setCursors(const std::vector<CursorState>& cursors) {
  // An empty list is ignored because cursor() and selection() read the front element without a
  // check.
  if (cursors.empty()) return;
  cursors_ = cursors;
  clampAllCursors();
  notifyListeners();
}

void EditorDocument::addCursorAt(DocPosition position) {
  cursors_.push_back(CursorState::collapsed(clampPosition(position)));
  // Merging also sorts, so adding a caret at (1, 0) to one at (5, 0) puts the new one in front,
  // and cursor() then reports it.
  mergeCursors();
  notifyListeners();
}

void EditorDocument::setSelection(const DocSelection& selection) {
  cursors_ = {CursorState::fromSelection(selection)};
  notifyListeners();
}

void EditorDocument::reduceToPrimaryCursor() {
  if (cursors_.size() <= 1) return;
  cursors_.resize(1);
  notifyListeners();
}

void EditorDocument::selectAllOccurrences() {
  const CursorState& primary = cursors_.front();
  const std::string needle =
      primary.isCollapsed() ? editor::wordAt(lines_, primary.position) : textInRange(primary.selection());
  // A bare caret with no word at it gives nothing to search for, and the cursors stay as they are.
  if (needle.empty()) return;
  const std::string haystack = text();
  // Hits come in order, so byte offsets turn into positions in one walk over the text.
  std::size_t walkedBytes = 0;
  DocPosition walked{0, 0};
  // Offsets must be asked for in rising order, since the walk cannot go back. For byte 4 of
  // "ab\ncd" it passes the break at byte 2, restarts at (1, 0) from byte 3 and adds the length of
  // "c", giving (1, 1).
  const auto positionOfByte = [&](std::size_t byte) {
    while (walkedBytes < byte) {
      const std::size_t newline = haystack.find('\n', walkedBytes);
      // A break exactly at the wanted byte is not passed, so a hit that ends just before it stays
      // at the end of its own line.
      if (newline != std::string::npos && newline < byte) {
        walked = {walked.line + 1, 0};
        walkedBytes = newline + 1;
        continue;
      }
      walked.column += lineLength(std::string_view(haystack).substr(walkedBytes, byte - walkedBytes));
      walkedBytes = byte;
    }
    return walked;
  };
  std::vector<CursorState> hits;
  std::size_t from = 0;
  while (true) {
    const std::size_t hit = haystack.find(needle, from);
    if (hit == std::string::npos) break;
    const std::size_t end = hit + needle.size();
    // Taken before the push below: the caret is the first member there, so writing both calls in
    // the braces would ask for the end before the start.
    const DocPosition start = positionOfByte(hit);
    hits.push_back({positionOfByte(end), start});
    // The search resumes behind the hit, so hits never overlap: "aa" is found twice in "aaaa", at
    // 0 and 2.
    from = end;
  }
  if (hits.empty()) return;
  cursors_ = std::move(hits);
  mergeCursors();
  notifyListeners();
}

// Runs `move` on the caret end of each cursor. Without selecting, the anchor jumps to the new
// caret, so a selection from column 2 to 5 moved left becomes a bare caret at 4. Merging comes
// after all the moves, since carets can meet, as when several go to the start of one line.
template <class Move>
void EditorDocument::moveCursors(bool selecting, Move move) {
  for (CursorState& cursor : cursors_) {
    const DocPosition caret = clampPosition(move(cursor.position));
    cursor.position = caret;
    if (!selecting) cursor.anchor = caret;
  }
  mergeCursors();
  notifyListeners();
}

void EditorDocument::moveCursorLeft(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) -> DocPosition {
    // Column 0 wraps to the end of the line above, and at (0, 0) the caret stays where it is.
    if (caret.column > 0)
      return {caret.line,
              previousCharacterBoundary(lines_.at(static_cast<std::size_t>(caret.line)), caret.column)};
    if (caret.line > 0)
      return {caret.line - 1, lineLength(lines_.at(static_cast<std::size_t>(caret.line - 1)))};
    return caret;
  });
}

void EditorDocument::moveCursorRight(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) -> DocPosition {
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line));
    // The end of a line wraps to column 0 of the next, and the end of the last line holds the
    // caret.
    if (caret.column < lineLength(line)) return {caret.line, nextCharacterBoundary(line, caret.column)};
    if (caret.line < lineCount() - 1) return {caret.line + 1, 0};
    return caret;
  });
}

void EditorDocument::moveCursorUp(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) -> DocPosition {
    if (caret.line == 0) return caret;
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line - 1));
    // The column comes from another line, so it is cut to this line's length and then fitted to a
    // character boundary. The cut is not remembered: from column 10 over a line of length 4, the
    // next move starts at 4.
    return {caret.line - 1, clampToCharacterBoundary(line, std::min(caret.column, lineLength(line)))};
  });
}

void EditorDocument::moveCursorDown(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) -> DocPosition {
    if (caret.line >= lineCount() - 1) return caret;
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line + 1));
    return {caret.line + 1, clampToCharacterBoundary(line, std::min(caret.column, lineLength(line)))};
  });
}

void EditorDocument::moveCursorWordLeft(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) { return editor::wordBoundaryLeft(lines_, caret); });
}

void EditorDocument::moveCursorWordRight(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) { return editor::wordBoundaryRight(lines_, caret); });
}

void EditorDocument::moveCursorToLineStart(bool selecting) {
  moveCursors(selecting, [](DocPosition caret) { return DocPosition{caret.line, 0}; });
}

void EditorDocument::moveCursorToLineEnd(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) {
    return DocPosition{caret.line, lineLength(lines_.at(static_cast<std::size_t>(caret.line)))};
  });
}

void EditorDocument::moveCursorToSmartLineStart(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) {
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line));
    const int indent = leadingWhitespaceLength(line);
    // In a line of 4 spaces and some text, the caret goes from column 6 to 4, from 4 to 0 and from
    // 0 back to 4. A line of whitespace alone counts as having its content at 0.
    const int firstContent = indent >= lineLength(line) ? 0 : indent;
    return DocPosition{caret.line, caret.column == firstContent ? 0 : firstContent};
  });
}

void EditorDocument::moveCursorToSmartLineEnd(bool selecting) {
  moveCursors(selecting, [this](DocPosition caret) {
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line));
    const int length = lineLength(line);
    // With "foo" and two trailing spaces, the caret goes from column 1 to 3, from 3 to 5 and from
    // 5 back to 3. A blank line uses its full length, so the caret always goes to the end.
    const int contentEnd = leadingWhitespaceLength(line) >= length ? length : trailingContentEnd(line);
    return DocPosition{caret.line, caret.column == contentEnd ? length : contentEnd};
  });
}

void EditorDocument::moveCursorToDocStart(bool selecting) {
  moveCursors(selecting, [](DocPosition) { return DocPosition{0, 0}; });
}

void EditorDocument::moveCursorToDocEnd(bool selecting) {
  moveCursors(selecting, [this](DocPosition) {
    const int last = lineCount() - 1;
    return DocPosition{last, lineLength(lines_.at(static_cast<std::size_t>(last)))};
  });
}

UndoStack& EditorDocument::history() {
  if (!history_) {
    // Made on first use. The callbacks may capture `this` because the document owns the stack.
    // Restoring only puts lines and cursors back; the version, dirty mark and notification are
    // left to undo and redo.
    history_ = std::make_unique<UndoStack>(
        [this] {
          return UndoStack::Snapshot{lines_, cursors_};
        },
        [this](const LineList& lines, const std::vector<CursorState>& cursors) {
          lines_ = lines;
          cursors_ = cursors;
        });
  }
  return *history_;
}

void EditorDocument::pushUndo() { history().push(); }

void EditorDocument::undo() {
  if (!history().undo()) return;
  // A restored text counts as a new one, so a write still running can tell that the buffer moved
  // on.
  ++textVersion_;
  markDirty();
  scheduleAnalysis();
  notifyListeners();
}

void EditorDocument::redo() {
  if (!history().redo()) return;
  ++textVersion_;
  markDirty();
  scheduleAnalysis();
  notifyListeners();
}

void EditorDocument::markDirty() {
  dirty_ = true;
  // Without a path there is no file to write to, so the buffer is marked dirty but no autosave is
  // scheduled.
  if (path_) autosave().schedule();
}

void EditorDocument::scheduleAnalysis() { analysis_->schedule(); }

// Listeners are told last, so that they already see the new version and the dirty mark when they
// read the document.
void EditorDocument::finishEdit() {
  ++textVersion_;
  markDirty();
  scheduleAnalysis();
  notifyListeners();
}

void EditorDocument::safeNotify() {
  // An analysis can report back after dispose(), when the notifier must no longer be used.
  if (!disposed_) notifyListeners();
}

namespace {

// From this size a text handed out is freed off the loop: unmapping a large document's pages on
// the loop holds a letter back.
constexpr std::size_t kFreedOffLoopBytes = 1 << 20;

// A text whose last holder on `loop` frees it on a worker thread of its own (not the kept worker,
// which may be analysing for a while).
std::shared_ptr<const std::string> freedOffLoop(std::shared_ptr<const std::string> text, base::EventLoop* loop) {
  if (!loop || text->size() < kFreedOffLoopBytes) return text;
  const std::string* held = text.get();
  // The returned pointer has the address of the original text but its own count of holders. The
  // original is kept inside the deleter, so it lives until the last holder of the new pointer lets
  // go.
  return std::shared_ptr<const std::string>(
      held, [inner = std::move(text), loop, alive = loop->lifetime()](const std::string*) mutable {
        // The loop is used below only once it is known to be alive and to be the one running on
        // this thread; otherwise the text is freed right here.
        if (alive.expired() || base::EventLoop::currentOrNull() != loop) return inner.reset();
        base::detach(loop->blockingWorkers().run<void>([inner = std::move(inner)]() mutable { inner.reset(); }));
      });
}

}  // namespace

std::shared_ptr<const std::string> EditorDocument::joinedOrSaved(const LineList& lines,
                                                                const std::shared_ptr<const std::string>& saved,
                                                                base::EventLoop* loop) {
  std::string joined = lines.join();
  // The text as last read or written is kept once.
  if (saved && *saved == joined) return saved;
  return freedOffLoop(std::make_shared<const std::string>(std::move(joined)), loop);
}

std::shared_ptr<const std::string> EditorDocument::sharedText() const {
  if (!joinedLines_.sharesStorageWith(lines_)) {
    // The alike ends and the earlier text are taken before the cache is overwritten, as the change
    // record needs both sides.
    const LineList::AlikeEnds ends = lines_.alikeEndsWith(joinedLines_);
    const std::shared_ptr<const std::string> before = joinedText_;
    joinedText_ = joinedOrSaved(lines_, savedText_, base::EventLoop::currentOrNull());
    joinedLines_ = lines_;
    lastJoinChange_ = {before, joinedText_, ends.prefix, ends.suffix};
  }
  return joinedText_;
}

TextChange EditorDocument::changeInto(const std::shared_ptr<const std::string>& text) const {
  // The test for null matters: once the recorded text has been freed, lock() gives null too, and a
  // null argument would match it.
  return text && lastJoinChange_.to.lock() == text ? lastJoinChange_ : TextChange{};
}

base::Future<std::shared_ptr<const std::string>> EditorDocument::sharedTextOffLoop() {
  if (joinedLines_.sharesStorageWith(lines_)) return base::makeReadyFuture(std::shared_ptr<const std::string>(joinedText_));
  // One join of the same lines at a time: a second asker (the analysis after the editor's pass)
  // waits for it instead of holding a second copy of a large text.
  if (!joining_ || !joining_->lines.sharesStorageWith(lines_)) {
    // If an older join is still running for lines since edited, it is only replaced here; it keeps
    // its own waiters and answers them with the text they asked for.
    joining_ = std::make_shared<TextJoin>();
    joining_->lines = lines_;
    joining_->before = joinedLines_;
    joining_->beforeText = joinedText_;
    base::detach(finishJoin(weak_from_this(), joining_, savedText_));
  }
  joining_->waiting.emplace_back();
  return joining_->waiting.back().future();
}

// Static, with a weak pointer, so that a running join does not keep the document alive. The
// waiters live in the join itself and are answered even when the document is gone.
base::Future<void> EditorDocument::finishJoin(std::weak_ptr<EditorDocument> weak, std::shared_ptr<TextJoin> join,
                                              std::shared_ptr<const std::string> saved) {
  // The worker reads a copy of the lines, which shares their storage: an edit meanwhile copies
  // what it changes rather than change what the worker reads.
  std::shared_ptr<const std::string> text;
  // The failure is kept rather than thrown on, because the join must still be cleared and its
  // waiters answered.
  std::exception_ptr failure;
  try {
    // The current loop is read here, on the calling thread, and handed over; the worker could not
    // find it by asking for its own.
    base::Future<std::shared_ptr<const std::string>> joining = base::runOnWorker(
        [join, saved = std::move(saved), loop = &base::EventLoop::current()] {
          join->ends = join->lines.alikeEndsWith(join->before);
          return joinedOrSaved(join->lines, saved, loop);
        });
    text = co_await joining;
  } catch (...) {
    failure = std::current_exception();
  }
  if (const std::shared_ptr<EditorDocument> self = weak.lock()) {
    // A later edit may have put a newer join in this place, and that one must stay.
    if (self->joining_ == join) self->joining_.reset();
    // Recorded even if the lines have changed since, because the waiters receive this text and may
    // ask changeInto about it.
    if (text) self->lastJoinChange_ = {join->beforeText, text, join->ends.prefix, join->ends.suffix};
    // Kept only while nothing newer was joined: an edit since makes the lines differ anyway.
    if (text && !self->joinedLines_.sharesStorageWith(self->lines_) && self->lines_.sharesStorageWith(join->lines)) {
      // Skipped when sharedText has joined the same lines in the meantime: its text is then
      // already cached and handed out.
      self->joinedText_ = text;
      self->joinedLines_ = join->lines;
    }
  }
  // Answered after the cache is filled, so a waiter that goes on to call sharedText for unchanged
  // lines finds the text there.
  for (base::Promise<std::shared_ptr<const std::string>>& waiting : join->waiting)
    failure ? waiting.setError(failure) : waiting.setValue(text);
}

EditorDocument::AnalysisResultPtr EditorDocument::analyzeNow() { return analysis_->analyzeNow(); }

EditorDocument::AnalysisResultPtr EditorDocument::analyzeText(std::string_view text) {
  return analysis_->analyzeText(text);
}

base::Future<bool> EditorDocument::analyzeTextOffLoop(
    std::function<std::shared_ptr<const std::string>()> gather, std::shared_ptr<const std::atomic<bool>> abandoned,
    std::function<void(const analysis::AnalysisResult&)> thenOffLoop) {
  return analysis_->analyzeTextOffLoop(std::move(gather), std::move(abandoned), std::move(thenOffLoop));
}

void EditorDocument::dispose() {
  if (disposed_) return;
  // Set before the parts are shut down, so that safeNotify stays silent if one of them calls back
  // during it, and a second dispose() does nothing.
  disposed_ = true;
  if (autosave_) autosave_->dispose();
  analysis_->dispose();
  if (watcher_) watcher_->dispose();
  ChangeNotifier::dispose();
}

}  // namespace tovik::editor
