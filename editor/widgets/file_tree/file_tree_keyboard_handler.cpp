/*
 * Turns key presses into calls of the host's callbacks, working on a flat list of rows; the
 * handler keeps no selection of its own. Each press fetches the rows anew and looks the selected
 * path up among them, so a row is matched by path and not by a remembered index. getFlatEntries,
 * getSelectedPath, onSelect and onToggle must be set before the first key arrives, while the
 * scroll, delete, rename and editor hooks may stay empty.
 */
#include "editor/widgets/file_tree/file_tree_keyboard_handler.h"

#include <algorithm>

#include "editor/core/fs/file_entry.h"
#include "editor/core/project/editor_paths.h"
#include "editor/widgets/file_tree/editor_state_accessor.h"

namespace tovik::editor {
namespace {

int fileTreeRowOf(const std::vector<FileEntry*>& entries, const std::string& path) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->path == path) return int(i);
  }
  return -1;
}

}  // namespace

quillon::KeyEventResult FileTreeKeyboardHandler::handleKeyEvent(quillon::FocusNode&, const quillon::KeyEvent& event) {
  using quillon::KeyEventResult;
  namespace keys = quillon::keys;
  // Repeats count as presses, so a held arrow keeps moving; a release is passed on.
  if (event.kind != quillon::KeyEventKind::down && event.kind != quillon::KeyEventKind::repeat)
    return KeyEventResult::ignored;
  const std::vector<FileEntry*>& entries = getFlatEntries();
  if (entries.empty()) return KeyEventResult::ignored;
  const quillon::LogicalKeyboardKey& key = event.logicalKey;
  if (key == keys::arrowDown || key == keys::arrowUp) {
    navigateRelative_(entries, key == keys::arrowDown ? 1 : -1);
    return KeyEventResult::handled;
  }
  if (key == keys::arrowRight) return handleArrowRight_(entries);
  if (key == keys::arrowLeft) return handleArrowLeft_(entries);
  if (key == keys::enter || key == keys::numpadEnter) return handleEnter_(entries);
  if (key == keys::escape) {
    if (editorState) editorState->executeCommand("requestFocus");
    return KeyEventResult::handled;
  }
  const bool deleting = key == keys::deleteKey || key == keys::backspace;
  if (deleting || key == quillon::keys::function(2)) {
    FileEntry* entry = selectedEntry_(entries);
    // The first row is exempt from both operations. A selected path without a row also falls back
    // to that row in selectedEntry_, so a stale selection deletes nothing.
    if (entry && entry != entries.front()) {
      const auto& operation = deleting ? deleteEntry : renameEntry;
      if (operation) operation(*entry);
    }
    return KeyEventResult::handled;
  }
  return KeyEventResult::ignored;
}

// Null when nothing is selected. A selected path that has no row moves the selection to the first
// row and returns it, so entries must not be empty here.
FileEntry* FileTreeKeyboardHandler::selectedEntry_(const std::vector<FileEntry*>& entries) {
  const std::optional<std::string> selected = getSelectedPath();
  if (!selected) return nullptr;
  const int row = fileTreeRowOf(entries, *selected);
  if (row >= 0) return entries[std::size_t(row)];
  FileEntry* first = entries.front();
  onSelect(first->path);
  return first;
}

void FileTreeKeyboardHandler::selectAndReveal_(const std::vector<FileEntry*>& entries, const std::string& path) {
  onSelect(path);
  if (onScrollToIndex) onScrollToIndex(fileTreeRowOf(entries, path));
}

void FileTreeKeyboardHandler::navigateRelative_(const std::vector<FileEntry*>& entries, int step) {
  const std::optional<std::string> selected = getSelectedPath();
  const int current = selected ? fileTreeRowOf(entries, *selected) : -1;
  const int last = int(entries.size()) - 1;
  // Without a listed selection, Down starts at the first row and Up at the last. Otherwise the
  // ends stop the move: with 5 rows, row 4 plus 1 gives 5, clamped back to 4.
  const int target = current < 0 ? (step > 0 ? 0 : last) : std::clamp(current + step, 0, last);
  onSelect(entries[std::size_t(target)]->path);
  if (onScrollToIndex) onScrollToIndex(target);
}

quillon::KeyEventResult FileTreeKeyboardHandler::handleEnter_(const std::vector<FileEntry*>& entries) {
  FileEntry* entry = selectedEntry_(entries);
  if (!entry) return quillon::KeyEventResult::ignored;
  onToggle(*entry);
  return quillon::KeyEventResult::handled;
}

quillon::KeyEventResult FileTreeKeyboardHandler::handleArrowRight_(const std::vector<FileEntry*>& entries) {
  FileEntry* entry = selectedEntry_(entries);
  if (!entry || !entry->isDir) return quillon::KeyEventResult::ignored;
  if (!entry->isExpanded) {
    onToggle(*entry);
  } else if (!entry->children.empty()) {
    // The path is copied out of the tree before onSelect runs.
    const std::string child = entry->children.front().path;
    selectAndReveal_(getFlatEntries(), child);
  }
  return quillon::KeyEventResult::handled;
}

quillon::KeyEventResult FileTreeKeyboardHandler::handleArrowLeft_(const std::vector<FileEntry*>& entries) {
  FileEntry* entry = selectedEntry_(entries);
  if (!entry) return quillon::KeyEventResult::ignored;
  if (entry->isDir && entry->isExpanded) {
    onToggle(*entry);
    return quillon::KeyEventResult::handled;
  }
  const std::string parent = parentOf(entry->path);
  // A parent without a row, as above the topmost folder, leaves the selection alone, yet the key
  // still counts as handled.
  if (!parent.empty() && fileTreeRowOf(entries, parent) >= 0) selectAndReveal_(entries, parent);
  return quillon::KeyEventResult::handled;
}

}  // namespace tovik::editor
