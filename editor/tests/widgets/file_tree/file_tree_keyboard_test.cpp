/*
 * Drives the file tree's keyboard handler without a widget, through callbacks that stand in for
 * the tree. `KeyTree` owns a small folder structure, feeds its visible rows to the handler and
 * records what the handler asks for in `log`, `selected` and the accessor's `commands`. `press`
 * sends one key event, after which a test compares the returned result with those records. Row
 * indexes in the expectations refer to the flattened list of visible entries, so they depend on
 * which folders are open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/fs/file_entry.h"
#include "editor/widgets/file_tree/editor_state_accessor.h"
#include "editor/widgets/file_tree/file_tree_keyboard_handler.h"
#include "quillon/focus/focus_node.h"

namespace tovik::editor {
namespace file_tree_keyboard_test {

// The name is whatever follows the last slash: `/p/a` gives `a`. A path without a slash would be
// its own name, as `npos + 1` wraps to 0.
FileEntry keyTreeFolder(const std::string& path, bool expanded, std::vector<FileEntry> children = {}) {
  return FileEntry{path.substr(path.rfind('/') + 1), path, true, std::move(children), expanded};
}

FileEntry keyTreeFile(const std::string& path) { return FileEntry{path.substr(path.rfind('/') + 1), path, false, {}, false}; }

// Keeps the command names instead of running them, so a test can see both what was asked for and
// that nothing was.
struct RecordingAccessor : EditorStateAccessor {
  std::vector<std::string> commands;
  void executeCommand(const std::string& command) override { commands.push_back(command); }
};

// /p (open): a (open) with a1.tovik, e (open, empty), c (closed) with c1, then f.tovik.
struct KeyTree {
  // With these flags the visible rows are 0 `/p`, 1 `/p/a`, 2 `/p/a/a1.tovik`, 3 `/p/e`, 4 `/p/c`
  // and 5 `/p/f.tovik`. `/p/c/c1` exists but has no row, which makes it the hidden selection used
  // below. The scroll numbers in the key table come from this order.
  FileEntry root = keyTreeFolder(
      "/p", true,
      {keyTreeFolder("/p/a", true, {keyTreeFile("/p/a/a1.tovik")}), keyTreeFolder("/p/e", true),
       keyTreeFolder("/p/c", false, {keyTreeFile("/p/c/c1")}), keyTreeFile("/p/f.tovik")});
  // Points into `root`, so the entries must not be moved or reallocated while the list is in use.
  std::vector<FileEntry*> flat;
  bool empty = false;
  std::optional<std::string> selected;
  std::vector<std::string> log;
  std::shared_ptr<RecordingAccessor> accessor = std::make_shared<RecordingAccessor>();
  FileTreeKeyboardHandler handler;

  // Puts a folder before its children and skips the children of a closed one, which gives
  // top-to-bottom row order. The root itself is row 0.
  static void collect(FileEntry& entry, std::vector<FileEntry*>& out) {
    out.push_back(&entry);
    if (entry.isExpanded)
      for (FileEntry& child : entry.children) collect(child, out);
  }

  KeyTree() {
    // Rebuilds the list on each call, so a toggle shows up the next time the handler asks. The
    // returned reference is to the shared `flat`, and a later call overwrites what an earlier one
    // returned.
    handler.getFlatEntries = [this]() -> const std::vector<FileEntry*>& {
      flat.clear();
      if (!empty) collect(root, flat);
      return flat;
    };
    handler.getSelectedPath = [this] { return selected; };
    handler.onSelect = [this](const std::string& path) { selected = path; };
    // Flips a folder for real, so the tree's state follows the key press. A file is only logged as
    // opened.
    handler.onToggle = [this](FileEntry& entry) {
      if (entry.isDir) {
        entry.isExpanded = !entry.isExpanded;
        log.push_back("toggle " + entry.path);
      } else {
        log.push_back("open " + entry.path);
      }
    };
    handler.onScrollToIndex = [this](int index) { log.push_back("scroll " + std::to_string(index)); };
    handler.editorState = accessor;
    handler.deleteEntry = [this](FileEntry& entry) { log.push_back("delete " + entry.path); };
    handler.renameEntry = [this](FileEntry& entry) { log.push_back("rename " + entry.path); };
  }

  // Uses a new focus node and event for each press; whatever carries over between presses lives in
  // the handler or in this struct.
  quillon::KeyEventResult press(const quillon::LogicalKeyboardKey& key,
                                quillon::KeyEventKind kind = quillon::KeyEventKind::down) {
    quillon::FocusNode node;
    quillon::KeyEvent event;
    event.kind = kind;
    event.logicalKey = key;
    return handler.handleKeyEvent(node, event);
  }
};

TEST(FileTreeKeyboardHandler, TheKeyTable) {
  namespace keys = quillon::keys;
  using R = quillon::KeyEventResult;
  // `selectedAfter` and `log` are separate because a key may move the selection, call back, do
  // both or do neither. An empty log with `handled` means the key was consumed without any effect.
  struct Case {
    const char* name;
    std::optional<std::string> selected;
    quillon::LogicalKeyboardKey key;
    R result;
    std::optional<std::string> selectedAfter;
    std::vector<std::string> log;
  };
  // Without a visible selection, Down starts at row 0 and Up at row 5; at the ends the selection
  // stays put but is still scrolled to. Left closes an open folder, otherwise it goes to the
  // parent: from `a1.tovik` to `/p/a`, row 1. Right opens a closed folder, or enters an open one
  // at its first child, row 2 for `/p/a`. Delete and rename are consumed on the root yet do
  // nothing there. Enter without a selection is ignored, while Delete without one is handled.
  const std::vector<Case> cases{
      {"down without selection", std::nullopt, keys::arrowDown, R::handled, "/p", {"scroll 0"}},
      {"up without selection", std::nullopt, keys::arrowUp, R::handled, "/p/f.tovik", {"scroll 5"}},
      {"down from a hidden row", "/p/c/c1", keys::arrowDown, R::handled, "/p", {"scroll 0"}},
      {"up from a hidden row", "/p/c/c1", keys::arrowUp, R::handled, "/p/f.tovik", {"scroll 5"}},
      {"down on the last row", "/p/f.tovik", keys::arrowDown, R::handled, "/p/f.tovik", {"scroll 5"}},
      {"up on the first row", "/p", keys::arrowUp, R::handled, "/p", {"scroll 0"}},
      {"left on a top-level file", "/p/f.tovik", keys::arrowLeft, R::handled, "/p", {"scroll 0"}},
      {"left on an open folder", "/p/a", keys::arrowLeft, R::handled, "/p/a", {"toggle /p/a"}},
      {"left on a nested file", "/p/a/a1.tovik", keys::arrowLeft, R::handled, "/p/a", {"scroll 1"}},
      {"right on an open empty folder", "/p/e", keys::arrowRight, R::handled, "/p/e", {}},
      {"right on a closed folder", "/p/c", keys::arrowRight, R::handled, "/p/c", {"toggle /p/c"}},
      {"right on an open folder", "/p/a", keys::arrowRight, R::handled, "/p/a/a1.tovik", {"scroll 2"}},
      {"right on a file", "/p/f.tovik", keys::arrowRight, R::ignored, "/p/f.tovik", {}},
      {"right without selection", std::nullopt, keys::arrowRight, R::ignored, std::nullopt, {}},
      {"enter on a file", "/p/a/a1.tovik", keys::enter, R::handled, "/p/a/a1.tovik", {"open /p/a/a1.tovik"}},
      {"enter on a folder", "/p/c", keys::enter, R::handled, "/p/c", {"toggle /p/c"}},
      {"enter without selection", std::nullopt, keys::enter, R::ignored, std::nullopt, {}},
      {"enter on a hidden row acts on the root", "/p/c/c1", keys::enter, R::handled, "/p", {"toggle /p"}},
      {"delete on the root", "/p", keys::deleteKey, R::handled, "/p", {}},
      {"F2 on the root", "/p", keys::function(2), R::handled, "/p", {}},
      {"backspace on a file", "/p/f.tovik", keys::backspace, R::handled, "/p/f.tovik", {"delete /p/f.tovik"}},
      {"delete without selection", std::nullopt, keys::deleteKey, R::handled, std::nullopt, {}},
      {"F2 on a folder", "/p/a", keys::function(2), R::handled, "/p/a", {"rename /p/a"}},
      {"any other key", "/p/a", keys::letter('x'), R::ignored, "/p/a", {}},
  };
  for (const Case& c : cases) {
    // A new tree for each case, since a toggle changes which rows exist and would shift the
    // indexes of the cases after it.
    KeyTree tree;
    tree.selected = c.selected;
    EXPECT_EQ(tree.press(c.key), c.result) << c.name;
    EXPECT_EQ(tree.selected, c.selectedAfter) << c.name;
    EXPECT_EQ(tree.log, c.log) << c.name;
  }
}

TEST(FileTreeKeyboardHandler, EscapeHandsFocusBackAndOnlyKeyDownsCount) {
  KeyTree tree;
  EXPECT_EQ(tree.press(quillon::keys::escape), quillon::KeyEventResult::handled);
  // Escape asks for focus by command name through the accessor and does not touch the selection or
  // the log.
  EXPECT_EQ(tree.accessor->commands, std::vector<std::string>{"requestFocus"});
  // A key release has to be ignored, or one press would move the selection twice. Repeats count,
  // so holding an arrow keeps moving.
  EXPECT_EQ(tree.press(quillon::keys::arrowDown, quillon::KeyEventKind::up), quillon::KeyEventResult::ignored);
  EXPECT_EQ(tree.press(quillon::keys::arrowDown, quillon::KeyEventKind::repeat), quillon::KeyEventResult::handled);

  // Without a controller Escape is still handled.
  tree.handler.editorState = std::make_shared<EditorStateAccessorImpl>([] { return nullptr; });
  EXPECT_EQ(tree.press(quillon::keys::escape), quillon::KeyEventResult::handled);

  // Left on a closed root has nothing to close and no parent to go to. It is still consumed, so
  // the key does not travel on to another handler.
  KeyTree closedRoot;
  closedRoot.root.isExpanded = false;
  closedRoot.selected = "/p";
  EXPECT_EQ(closedRoot.press(quillon::keys::arrowLeft), quillon::KeyEventResult::handled);
  EXPECT_TRUE(closedRoot.log.empty());

  // With no rows at all, even Escape is ignored and sends no command, unlike in the filled tree
  // above. The empty list therefore takes precedence over the key.
  KeyTree empty;
  empty.empty = true;
  for (const auto& key : {quillon::keys::arrowDown, quillon::keys::escape, quillon::keys::enter})
    EXPECT_EQ(empty.press(key), quillon::KeyEventResult::ignored);
  EXPECT_TRUE(empty.accessor->commands.empty());
}

}  // namespace file_tree_keyboard_test
}  // namespace tovik::editor
