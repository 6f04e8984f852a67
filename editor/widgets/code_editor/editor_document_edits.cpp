/*
 * Applies text edits to a document that may have several cursors. Caret and selection edits hand a
 * plan to editAtEveryCursor, which asks it for a RangeEdit per cursor, applies that through
 * replaceRange and shifts the cursors it has already handled. Commands on whole lines, such as
 * moving or indenting, take their line numbers from collectAffectedLines, rewrite lines_ directly
 * and then correct the cursors themselves. Commands call pushUndo before they touch lines_ and
 * finishEdit once text and cursors agree; helpers such as replaceRange and installLines leave both
 * calls to their caller.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include "base/text/utf8.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace tovik::editor {

namespace {

// Returns one part more than there are newlines, so the result is never empty: "" gives one empty
// part and "a\n" gives "a" and "". replaceRange relies on this when it takes front() and back().
std::vector<std::string> editSplitLines(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// A lone high surrogate, U+D800 to U+DBFF, takes three bytes: 0xED, then 0xA0 to 0xAF, then a
// continuation byte. The size test comes first because the indexes count back from the end.
bool editEndsWithHighSurrogate(std::string_view text) {
  return text.size() >= 3 && static_cast<unsigned char>(text[text.size() - 3]) == 0xED &&
         (static_cast<unsigned char>(text[text.size() - 2]) & 0xF0) == 0xA0;
}

// The low half, U+DC00 to U+DFFF, differs only in its second byte, which runs from 0xB0 to 0xBF.
bool editStartsWithLowSurrogate(std::string_view text) {
  return text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xED &&
         (static_cast<unsigned char>(text[1]) & 0xF0) == 0xB0;
}

// Two halves of a surrogate pair that meet again become one character, so the line stays
// valid UTF-8 on disk.
std::string editJoin(std::string left, std::string_view right) {
  // The trip through UTF-16 is taken only when two halves meet: ED A0 BD followed by ED B8 80
  // becomes F0 9F 98 80. Other joins are a plain append.
  if (editEndsWithHighSurrogate(left) && editStartsWithLowSurrogate(right)) {
    left += right;
    return base::fromUtf16(base::toUtf16(left));
  }
  left += right;
  return left;
}

// Where a position after a replaced range [first, last) lands once the range ends at `end`.
DocPosition editShiftPosition(DocPosition q, DocPosition first, DocPosition last, DocPosition end) {
  // With first {2,4}, last {2,7} and end {3,1}, a position at {2,9} lies two columns after last
  // and lands on {3,3}. One at {2,5} was inside the range and falls back to {2,4}. Positions on
  // later lines change only their line number. When first equals last, a position exactly there
  // moves to end, behind the inserted text.
  if (comparePositions(q, first) < 0) return q;
  if (comparePositions(q, last) < 0) return first;
  if (q.line == last.line) return {end.line, end.column + (q.column - last.column)};
  return {q.line + (end.line - last.line), q.column};
}

}  // namespace

// One cursor's change: replace [first, last] by text; the caret goes to the start or the end
// of what was inserted.
struct EditorDocument::RangeEdit {
  DocPosition first;
  DocPosition last;
  std::string text;
  bool caretAtEnd = true;
  // When set, the caret goes to this column of the line where the inserted text ends.
  std::optional<int> caretColumn = std::nullopt;

  static RangeEdit removal(DocPosition from, DocPosition to) { return {from, to, {}, false, std::nullopt}; }
  static RangeEdit insertion(DocPosition from, DocPosition to, std::string text) {
    return {from, to, std::move(text), true, std::nullopt};
  }
};

// Returns the position just after the inserted text, which editAtEveryCursor needs for the caret
// and for shifting other cursors. Both lines must exist and first must not come after last. The
// kept pieces on either side are copied out before lines_ changes.
DocPosition EditorDocument::replaceRange(DocPosition first, DocPosition last, const std::string& text) {
  const auto firstLine = static_cast<std::size_t>(first.line);
  const auto lastLine = static_cast<std::size_t>(last.line);
  std::string before = lineSlice(lines_.at(firstLine), 0, first.column);
  const std::string after = lineSliceFrom(lines_.at(lastLine), last.column);
  // Drops the lines after the first one up to and including the last; what survives of the last
  // line is already in `after`.
  if (lastLine > firstLine) lines_.erase(firstLine + 1, lastLine - firstLine);
  if (text.find('\n') == std::string::npos) {
    // Measured here because `before` is moved away on the next line.
    const int endColumn = lineLength(before) + lineLength(text);
    lines_.set(firstLine, editJoin(editJoin(std::move(before), text), after));
    return {first.line, endColumn};
  }
  const std::vector<std::string> parts = editSplitLines(text);
  lines_.set(firstLine, editJoin(std::move(before), parts.front()));
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) lines_.insert(firstLine + i, parts[i]);
  const std::string& lastPart = parts.back();
  lines_.insert(firstLine + parts.size() - 1, editJoin(lastPart, after));
  return {first.line + static_cast<int>(parts.size()) - 1, lineLength(lastPart)};
}

// Runs from the last cursor in the document to the first, so an edit does not disturb the
// positions of cursors still waiting. A plan reads lines_ as the edits further down have left it.
// cursors_ must keep its size and storage during the walk, since indexes and references into it
// are held.
template <class Plan>
void EditorDocument::editAtEveryCursor(Plan plan) {
  std::vector<std::size_t> order(cursors_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return comparePositions(cursors_[a].selection().first(), cursors_[b].selection().first()) < 0;
  });
  std::vector<std::size_t> visited;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const std::optional<RangeEdit> edit = plan(cursors_[*it]);
    if (!edit) {
      // A cursor without an edit stays where it is for now, but still has to follow edits made
      // before it in the document.
      visited.push_back(*it);
      continue;
    }
    const DocPosition end = replaceRange(edit->first, edit->last, edit->text);
    for (const std::size_t other : visited) {
      CursorState& moved = cursors_[other];
      // Both ends are shifted, because a cursor without an edit of its own may still hold a
      // selection.
      moved.position = editShiftPosition(moved.position, edit->first, edit->last, end);
      moved.anchor = editShiftPosition(moved.anchor, edit->first, edit->last, end);
    }
    DocPosition caret = edit->caretAtEnd ? end : edit->first;
    if (edit->caretColumn) caret = {end.line, *edit->caretColumn};
    cursors_[*it] = CursorState::collapsed(caret);
    visited.push_back(*it);
  }
}

// Builds the edit without changing anything. The start column is clamped to the line, and a
// collapsed cursor takes the clamped start as its end too, so the range stays empty.
EditorDocument::RangeEdit EditorDocument::insertionAt(const CursorState& cursor, const std::string& text,
                                                      bool enterIndents) const {
  DocSelection range = cursor.selection();
  DocPosition first = range.first();
  DocPosition last = range.last();
  const std::string_view line = lines_.at(static_cast<std::size_t>(first.line));
  first.column = std::clamp(first.column, 0, lineLength(line));
  if (cursor.isCollapsed()) last = first;
  // Only a lone newline is indented. The indent is measured on the text before the caret, so with
  // four leading spaces and the caret at column 2 the new line gets two.
  if (enterIndents && text == "\n") {
    const std::string before = lineSlice(line, 0, first.column);
    const int indent = leadingWhitespaceLength(before);
    return RangeEdit::insertion(first, last, "\n" + lineSlice(before, 0, indent));
  }
  return RangeEdit::insertion(first, last, text);
}

void EditorDocument::insertAtCursor(const std::string& text) {
  pushUndo();
  editAtEveryCursor(
      [&](const CursorState& cursor) { return std::optional(insertionAt(cursor, text, true)); });
  mergeCursors();
  finishEdit();
}

// Goes through insertAtCursor, so a selection is replaced by the two spaces; indentLines is what
// shifts whole lines.
void EditorDocument::insertTab() { insertAtCursor("  "); }

// Inserts the text as given, without automatic indent. When there are as many parts as cursors,
// each cursor gets one part: "a\nb\nc" over three cursors puts "a" at the topmost. With two
// cursors, both receive the whole text.
void EditorDocument::replaceSelection(const std::string& text) {
  pushUndo();
  const std::vector<std::string> parts = editSplitLines(text);
  const bool distribute = cursors_.size() > 1 && parts.size() == cursors_.size();
  // Cursor i in document order receives part i.
  std::vector<std::size_t> rank(cursors_.size());
  if (distribute) {
    std::vector<std::size_t> order(cursors_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      return comparePositions(cursors_[a].selection().first(), cursors_[b].selection().first()) < 0;
    });
    // Inverts the sort: order maps document place to cursor index, rank maps cursor index to
    // document place. It is worked out before any edit moves the cursors.
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
  }
  const CursorState* base = cursors_.data();
  editAtEveryCursor([&](const CursorState& cursor) {
    // The plan is handed a reference into cursors_, so its distance from the start of the array is
    // the cursor's index.
    const auto index = static_cast<std::size_t>(&cursor - base);
    return std::optional(insertionAt(cursor, distribute ? parts[rank[index]] : text, false));
  });
  mergeCursors();
  finishEdit();
}

// The cursors were set for the old lines and may point past the new ones, so they are clamped
// right after the swap.
void EditorDocument::installLines(LineList lines) {
  lines_ = std::move(lines);
  clampAllCursors();
}

void EditorDocument::setText(const std::string& text) {
  pushUndo();
  installLines(LineList::fromText(text));
  finishEdit();
}

void EditorDocument::deleteSelection() {
  // Leaves before pushUndo, so a call without a selection has no effect at all.
  if (!hasSelection()) return;
  pushUndo();
  editAtEveryCursor([](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (cursor.isCollapsed()) return std::nullopt;
    return RangeEdit::removal(cursor.selection().first(), cursor.selection().last());
  });
  mergeCursors();
  finishEdit();
}

// A selection is removed as it is; a collapsed caret takes the character before it. Carets at
// columns 3 and 4 of one line both end at column 2: the one at 4 is edited first, then pulled
// along by the other's removal. Hence the mergeCursors call after the walk.
void EditorDocument::deleteBackward() {
  pushUndo();
  editAtEveryCursor([this](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (!cursor.isCollapsed())
      return RangeEdit::removal(cursor.selection().first(), cursor.selection().last());
    const DocPosition caret = cursor.position;
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line));
    if (caret.column > 0) {
      return RangeEdit::removal({caret.line, previousCharacterBoundary(line, caret.column)}, caret);
    }
    if (caret.line > 0) {
      // At column 0 the range runs from the end of the previous line to the caret. It holds only
      // the line break, so the two lines are joined.
      const int joint = lineLength(lines_.at(static_cast<std::size_t>(caret.line - 1)));
      return RangeEdit::removal({caret.line - 1, joint}, caret);
    }
    return std::nullopt;
  });
  mergeCursors();
  finishEdit();
}

void EditorDocument::deleteForward() {
  pushUndo();
  editAtEveryCursor([this](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (!cursor.isCollapsed())
      return RangeEdit::removal(cursor.selection().first(), cursor.selection().last());
    const DocPosition caret = cursor.position;
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line));
    const int length = lineLength(line);
    if (caret.column < length)
      return RangeEdit::removal(caret, {caret.line, nextCharacterBoundary(line, caret.column)});
    // At the end of a line the range covers just the line break and pulls the next line up. On the
    // last line there is nothing left to remove.
    if (caret.line < lineCount() - 1) return RangeEdit::removal(caret, {caret.line + 1, 0});
    return std::nullopt;
  });
  mergeCursors();
  finishEdit();
}

void EditorDocument::deleteWordBackward() {
  pushUndo();
  editAtEveryCursor([this](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (!cursor.isCollapsed())
      return RangeEdit::removal(cursor.selection().first(), cursor.selection().last());
    const DocPosition boundary = editor::wordBoundaryLeft(lines_, cursor.position);
    // Getting the caret's own position back means there is nothing to remove on this side, so the
    // cursor is passed over.
    if (boundary == cursor.position) return std::nullopt;
    return RangeEdit::removal(boundary, cursor.position);
  });
  mergeCursors();
  finishEdit();
}

void EditorDocument::deleteWordForward() {
  pushUndo();
  editAtEveryCursor([this](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (!cursor.isCollapsed())
      return RangeEdit::removal(cursor.selection().first(), cursor.selection().last());
    const DocPosition boundary = editor::wordBoundaryRight(lines_, cursor.position);
    if (boundary == cursor.position) return std::nullopt;
    return RangeEdit::removal(cursor.position, boundary);
  });
  mergeCursors();
  finishEdit();
}

void EditorDocument::deleteToLineEnd() {
  pushUndo();
  editAtEveryCursor([this](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (!cursor.isCollapsed())
      return RangeEdit::removal(cursor.selection().first(), cursor.selection().last());
    const DocPosition caret = cursor.position;
    const int length = lineLength(lines_.at(static_cast<std::size_t>(caret.line)));
    // Unlike deleteForward, this stops at the end of the line and never joins it with the next.
    if (caret.column >= length) return std::nullopt;
    return RangeEdit::removal(caret, {caret.line, length});
  });
  mergeCursors();
  finishEdit();
}

// Lists each line once, in the order the cursors reach it, which need not be ascending; callers
// that depend on order sort the result. A selection counts its last line even when it ends at
// column 0 there.
std::vector<int> EditorDocument::collectAffectedLines() const {
  std::vector<int> lines;
  std::set<int> seen;
  for (const CursorState& cursor : cursors_) {
    if (cursor.isCollapsed()) {
      if (seen.insert(cursor.position.line).second) lines.push_back(cursor.position.line);
      continue;
    }
    const DocSelection selection = cursor.selection();
    for (int line = selection.first().line; line <= selection.last().line; ++line) {
      if (seen.insert(line).second) lines.push_back(line);
    }
  }
  return lines;
}

// Call this after the lines are rewritten, since columns are clamped to the new length. With a
// shift of -2, column 5 becomes 3 and column 1 becomes 0. The two ends of a selection are looked
// up separately, as their lines may have different shifts.
void EditorDocument::adjustCursorsForShifts(const std::map<int, int>& shifts) {
  const auto adjust = [&](DocPosition& position) {
    const auto it = shifts.find(position.line);
    if (it == shifts.end()) return;
    const int length = lineLength(lines_.at(static_cast<std::size_t>(position.line)));
    position.column = std::clamp(position.column + it->second, 0, length);
  };
  for (CursorState& cursor : cursors_) {
    adjust(cursor.position);
    adjust(cursor.anchor);
  }
}

void EditorDocument::deleteLine() {
  pushUndo();
  const std::vector<int> affectedList = collectAffectedLines();
  const std::set<int> affected(affectedList.begin(), affectedList.end());
  const int oldCount = lineCount();
  // Each caret goes to the first line after the run of deleted lines that held it.
  struct Landing {
    int line;
    int column;
    bool pastEnd;
  };
  std::vector<Landing> landings;
  for (const CursorState& cursor : cursors_) {
    int runEnd = cursor.position.line;
    while (affected.contains(runEnd + 1)) ++runEnd;
    const int target = runEnd + 1;
    const auto removedAbove = static_cast<int>(std::distance(affected.begin(), affected.lower_bound(target)));
    landings.push_back({target - removedAbove, cursor.position.column, target >= oldCount});
  }
  // Going from the highest line down keeps the remaining numbers valid.
  for (auto it = affected.rbegin(); it != affected.rend(); ++it) {
    // The last remaining line is emptied instead of erased, so the document always keeps at least
    // one line.
    if (lines_.size() == 1) {
      lines_.set(0, {});
    } else {
      lines_.erase(static_cast<std::size_t>(*it));
    }
  }
  std::vector<CursorState> next;
  for (const Landing& landing : landings) {
    const int line = std::clamp(landing.pastEnd ? lineCount() - 1 : landing.line, 0, lineCount() - 1);
    const int column = std::clamp(landing.column, 0, lineLength(lines_.at(static_cast<std::size_t>(line))));
    next.push_back(CursorState::collapsed({line, column}));
  }
  cursors_ = std::move(next);
  mergeCursors();
  finishEdit();
}

void EditorDocument::duplicateLine() {
  pushUndo();
  editAtEveryCursor([this](const CursorState& cursor) -> std::optional<RangeEdit> {
    if (!cursor.isCollapsed()) {
      const DocSelection selection = cursor.selection();
      const std::string copy = textInRange(selection);
      // The copy goes in at the end of the selection and the caret ends up behind it, with nothing
      // selected.
      return insertionAt(CursorState::collapsed(selection.last()), copy, true);
    }
    const DocPosition caret = cursor.position;
    const std::string_view line = lines_.at(static_cast<std::size_t>(caret.line));
    const DocPosition lineEnd{caret.line, lineLength(line)};
    // The copy is inserted below, and the caret moves onto it at its old column: from {4,3} on a
    // line of length 6, the text ends at {5,6} and the caret goes to {5,3}.
    return RangeEdit{lineEnd, lineEnd, "\n" + std::string(line), true, caret.column};
  });
  mergeCursors();
  finishEdit();
}

void EditorDocument::moveLineUp() {
  pushUndo();
  std::vector<int> affected = collectAffectedLines();
  std::sort(affected.begin(), affected.end());
  if (affected.empty() || affected.front() == 0) return;
  for (const int line : affected) {
    const auto index = static_cast<std::size_t>(line);
    std::string above(lines_.at(index - 1));
    lines_.set(index - 1, std::string(lines_.at(index)));
    lines_.set(index, std::move(above));
  }
  // Both ends of every cursor lie on affected lines, so all of them move by one without a lookup.
  for (CursorState& cursor : cursors_) {
    --cursor.position.line;
    --cursor.anchor.line;
  }
  finishEdit();
}

void EditorDocument::moveLineDown() {
  pushUndo();
  std::vector<int> affected = collectAffectedLines();
  // Descending order is the mirror of moveLineUp: the lowest line swaps first and clears the way
  // for the one above. It also puts the largest line number in front for the bounds test.
  std::sort(affected.begin(), affected.end(), std::greater<>());
  if (affected.empty() || affected.front() >= lineCount() - 1) return;
  for (const int line : affected) {
    const auto index = static_cast<std::size_t>(line);
    std::string below(lines_.at(index + 1));
    lines_.set(index + 1, std::string(lines_.at(index)));
    lines_.set(index, std::move(below));
  }
  for (CursorState& cursor : cursors_) {
    ++cursor.position.line;
    ++cursor.anchor.line;
  }
  finishEdit();
}

void EditorDocument::toggleComment() {
  pushUndo();
  const std::vector<int> affected = collectAffectedLines();
  // Comments are removed only if every affected line starts with the marker after its indent. One
  // plain or blank line among them makes the whole group gain a marker.
  const bool allCommented = std::all_of(affected.begin(), affected.end(), [this](int line) {
    const std::string_view text = lines_.at(static_cast<std::size_t>(line));
    return lineSliceFrom(text, leadingWhitespaceLength(text)).starts_with("//");
  });
  std::map<int, int> shifts;
  for (const int line : affected) {
    const std::string text(lines_.at(static_cast<std::size_t>(line)));
    std::string changed;
    if (allCommented) {
      // Each line is known to start with the marker after its whitespace, so the first match is
      // that one. One space after it goes too: "  // a" becomes "  a".
      const std::size_t marker = text.find("//");
      const std::size_t cut = marker + 2 < text.size() && text[marker + 2] == ' ' ? 3 : 2;
      changed = text.substr(0, marker) + text.substr(marker + cut);
    } else {
      const int indent = leadingWhitespaceLength(text);
      // A line of nothing but whitespace gets its marker at column 0; other lines get it after
      // their indent.
      const int at = indent >= lineLength(text) ? 0 : indent;
      changed = lineSlice(text, 0, at) + "// " + lineSliceFrom(text, at);
    }
    shifts[line] = lineLength(changed) - lineLength(text);
    lines_.set(static_cast<std::size_t>(line), std::move(changed));
  }
  // A single caret without a selection steps to the next line, so repeated calls work down the
  // document. Its column is only cut to that line's length. In other cases the cursors stay on
  // their lines and follow the shifts.
  if (cursors_.size() == 1 && cursors_.front().isCollapsed() &&
      cursors_.front().position.line < lineCount() - 1) {
    const int line = cursors_.front().position.line + 1;
    const int column =
        std::min(cursors_.front().position.column, lineLength(lines_.at(static_cast<std::size_t>(line))));
    cursors_.front() = CursorState::collapsed({line, column});
  } else {
    adjustCursorsForShifts(shifts);
  }
  finishEdit();
}

void EditorDocument::indentLines() {
  pushUndo();
  std::map<int, int> shifts;
  // Empty lines are indented as well, so each affected line has a shift of 2.
  for (const int line : collectAffectedLines()) {
    lines_.set(static_cast<std::size_t>(line), "  " + std::string(lines_.at(static_cast<std::size_t>(line))));
    shifts[line] = 2;
  }
  adjustCursorsForShifts(shifts);
  finishEdit();
}

void EditorDocument::dedentLines() {
  pushUndo();
  std::map<int, int> shifts;
  for (const int line : collectAffectedLines()) {
    const std::string_view text = lines_.at(static_cast<std::size_t>(line));
    // Takes at most two spaces and only spaces; a line that starts with a tab stays as it is.
    const int remove = text.starts_with("  ") ? 2 : (text.starts_with(" ") ? 1 : 0);
    // Unchanged lines stay out of shifts, so cursors on them keep their columns.
    if (remove == 0) continue;
    lines_.set(static_cast<std::size_t>(line), std::string(text.substr(static_cast<std::size_t>(remove))));
    shifts[line] = -remove;
  }
  if (shifts.empty()) return;
  adjustCursorsForShifts(shifts);
  finishEdit();
}

}  // namespace tovik::editor
