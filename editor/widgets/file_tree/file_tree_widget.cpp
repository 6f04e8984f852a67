/*
 * Shows a project folder as a scrollable tree with selection, expansion, keyboard control, a
 * context menu and row dragging. The DirectoryScanner holds the entries, and the state flattens
 * the visible ones into a list of pointers from which the rows are built. Taps, keys and menu
 * actions change entries or the selected path, mark the flat list dirty when visibility changes,
 * and call setState; expansion and selection also go to the project state to be saved. A scan may
 * replace the entries, so tap handlers carry a path and look it up again. Futures check a lifetime
 * token before touching the state.
 */
#include "editor/widgets/file_tree/file_tree_widget.h"

#include <cstdlib>
#include <vector>

#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/fs/abbreviate_home_path.h"
#include "editor/core/fs/file_entry.h"
#include "editor/core/fs/file_tree_clipboard.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/widgets/file_tree/directory_scanner.h"
#include "editor/widgets/file_tree/editor_state_accessor.h"
#include "editor/widgets/file_tree/file_tree_context_menu.h"
#include "editor/widgets/file_tree/file_tree_keyboard_handler.h"
#include "editor/widgets/file_tree/file_tree_modal_dialogs.h"
#include "editor/widgets/file_tree/file_tree_row_view.h"
#include "editor/widgets/file_tree/file_tree_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/animation/curves.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/elevated_button.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

// Adds the entry and then, if it is an open folder, its children, so an index in `out` is the row
// number and index 0 is the root. The pointers lead into the children vectors and go stale when
// those are changed or replaced.
void fileTreeCollectVisible(FileEntry& entry, std::vector<FileEntry*>& out) {
  out.push_back(&entry);
  if (!entry.isDir || !entry.isExpanded) return;
  for (FileEntry& child : entry.children) fileTreeCollectVisible(child, out);
}

// Closes the entry itself too, and folders hidden inside closed ones; otherwise reopening a parent
// would show them still open.
void fileTreeCollapseBelow(FileEntry& entry) {
  if (!entry.isDir) return;
  entry.isExpanded = false;
  for (FileEntry& child : entry.children) fileTreeCollapseBelow(child);
}

quillon::BoxDecoration fileTreeChipDecoration(const project::TovikColors& colors) {
  quillon::BoxDecoration decoration;
  decoration.color = quillon::Color(colors.backgroundElevated);
  decoration.borderRadius = quillon::BorderRadius::circular(4);
  return decoration;
}

class FileTreeWidgetState : public quillon::StateOf<FileTreeWidget> {
 public:
  // The order counts: the scan listener and the owner's onScannerCreated come before the first
  // scan, and the project's selection is taken over before initProjectRoot_, which only fills an
  // empty one.
  void initState() override {
    scanner_ = std::make_unique<DirectoryScanner>(view().fileSystem, view().filter, view().projectState);
    scanListener_ = scanner_->addListener([this] { onScanUpdate_(); });
    if (view().onScannerCreated) view().onScannerCreated(*scanner_);
    rootPath_ = view().root;
    if (view().projectState) selectedPath_ = view().projectState->selectedFile;
    makeContextMenu_();
    makeKeyboardHandler_();
    if (rootPath_) initProjectRoot_(*rootPath_);
  }

  void didUpdateView(const quillon::View& oldView) override {
    // A rebuild with the same root changes nothing here, which also keeps a folder chosen through
    // pickFolder_ while the view's own root stays as it was.
    if (static_cast<const FileTreeWidget&>(oldView).root == view().root) return;
    rootPath_ = view().root;
    if (!rootPath_) {
      scanner_->clear();
      // Cleared with the root, since initProjectRoot_ takes over a project's selected file only
      // when no selection is set.
      selectedPath_.reset();
      setState([] {});
      return;
    }
    initProjectRoot_(*rootPath_);
  }

  void dispose() override {
    // The token ends first, so a future completing later returns before it uses this object. The
    // owner is told while the scanner still exists, as it receives a reference to it.
    alive_.end();
    scanListener_.reset();
    if (view().onScannerDisposed) view().onScannerDisposed(*scanner_);
    scanner_->dispose();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto* theme = project::TovikEditorTheme::maybeOf(context);
    const project::TovikColors& colors = theme ? theme->colors : project::TovikColors::dark;
    const bool russian = fileTreeTextsAreRussian(context);
    if (!rootPath_) return openFolderPrompt_(colors, russian);
    // A root is known but no scan result is there yet; onScanUpdate_ triggers the rebuild that
    // replaces the spinner.
    if (!scanner_->root) return quillon::makeView<quillon::Center>(quillon::makeView<quillon::CircularProgressIndicator>());
    ensureFlatEntries_();
    // The builder gets its own copy of the list, so its indexes keep matching the row count when
    // flatEntries_ is rebuilt.
    std::vector<FileEntry*> rows = flatEntries_;
    auto list = quillon::ListView::builder(
        [this, rows, colors](quillon::BuildContext&, int index) { return rowView_(*rows[std::size_t(index)], colors); },
        int(rows.size()));
    list->controller = scrollController_;
    list->padding = quillon::EdgeInsets::symmetric(0, FileTreeWidget::kListPadding);
    // The layers keep their kinds while a row drags: the pointer's hit path must stay valid.
    quillon::ViewList layers{list, dragChip_(colors)};
    auto stack = quillon::makeView<quillon::Stack>(layers);
    auto pointer = std::make_shared<quillon::Listener>(stack);
    pointer->behavior = quillon::HitTestBehavior::translucent;
    pointer->onPointerDown = [this](const quillon::PointerEvent& event) { pointerDown_(event); };
    pointer->onPointerMove = [this](const quillon::PointerEvent& event) { pointerMove_(event); };
    pointer->onPointerUp = [this](const quillon::PointerEvent&) { pointerUp_(); };
    // Cancelling clears the drag without a drop, whereas pointerUp_ may drop first.
    pointer->onPointerCancel = [this](const quillon::PointerEvent&) { endDrag_(); };
    auto surface = quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundSurface), pointer);
    auto focus = std::make_shared<quillon::Focus>(surface);
    focus->focusNode = &focusNode_;
    focus->onKeyEvent = [this](quillon::FocusNode& node, const quillon::KeyEvent& event) {
      return keyboardHandler_.handleKeyEvent(node, event);
    };
    return focus;
  }

 private:
  void makeContextMenu_() {
    const base::LifetimeToken alive = alive_.token();
    auto dialogs = std::make_shared<FileTreeModalDialogs>([this, alive]() -> const quillon::Element* {
      // The dialogs may ask after this state is gone, so the token is tested before mounted() is
      // called on it.
      return alive.alive() && mounted() ? &context() : nullptr;
    });
    contextMenu_ = std::make_unique<FileTreeContextMenu>(view().fileSystem, clipboard_, dialogs);
    contextMenu_->onFileDeleted = [this](const std::string& path) {
      // view() is read at the time of the report, so a view that has been replaced since does not
      // get it.
      if (view().onFileDeleted) view().onFileDeleted(path);
    };
    contextMenu_->onFileRenamed = [this](const std::string& from, const std::string& to) {
      if (view().onFileRenamed) view().onFileRenamed(from, to);
    };
    contextMenu_->releaseOpenDocument = [this](const std::string& path) {
      if (view().releaseOpenDocument) view().releaseOpenDocument(path);
    };
    contextMenu_->onCollapseAll = [this](const std::string& path) {
      // An entry that is gone or hidden by now is not found, and nothing happens.
      if (FileEntry* entry = visibleEntry_(path)) collapseAll_(*entry);
    };
    contextMenu_->getProjectRoot = [this] { return rootPath_; };
  }

  void makeKeyboardHandler_() {
    // Keys use the menu's own delete and rename, so contextMenu_ must exist before the first key
    // event; initState creates it first.
    keyboardHandler_.deleteEntry = [this](FileEntry& entry) { (void)contextMenu_->deleteEntry(entry); };
    keyboardHandler_.renameEntry = [this](FileEntry& entry) { (void)contextMenu_->renameEntry(entry); };
    keyboardHandler_.getFlatEntries = [this]() -> const std::vector<FileEntry*>& { return ensureFlatEntries_(); };
    keyboardHandler_.getSelectedPath = [this] { return selectedPath_; };
    keyboardHandler_.onSelect = [this](const std::string& path) { selectEntry_(path); };
    keyboardHandler_.onToggle = [this](FileEntry& entry) { toggleExpansion_(entry); };
    keyboardHandler_.onScrollToIndex = [this](int index) { scrollToIndex_(index); };
    // The controller is looked up on request and not stored, as there is no context to search from
    // while unmounted.
    keyboardHandler_.editorState = std::make_shared<EditorStateAccessorImpl>([this]() -> EditorStateController* {
      return mounted() ? EditorStateProvider::of(context()) : nullptr;
    });
  }

  // Scans at once when there is no project state or the project is already open, and otherwise
  // only after setProjectRoot has finished.
  void initProjectRoot_(const std::string& path) {
    EditorProjectState* state = view().projectState;
    if (!state) {
      (void)scanner_->scan(path);
      return;
    }
    // A tree shown again over the open project (a switch of the studio's mode) only lists it:
    // opening it anew would read its state back and restart the preview's app.
    if (state->projectRoot == path) {
      if (state->selectedFile && !selectedPath_) selectedPath_ = state->selectedFile;
      (void)scanner_->scan(path);
      return;
    }
    const base::LifetimeToken alive = alive_.token();
    base::detach(state->setProjectRoot(path).then([this, alive, path, state] {
      if (alive.ended()) return;
      // A selection made while the project was opening is kept; the project's own fills only an
      // empty one.
      if (state->selectedFile && !selectedPath_) selectedPath_ = state->selectedFile;
      (void)scanner_->scan(path);
    }));
  }

  void onScanUpdate_() {
    // The scan may have replaced the entries the flat list points to. The flag is set even while
    // unmounted, so the old pointers are dropped at the next ensureFlatEntries_.
    flatEntriesDirty_ = true;
    if (mounted()) setState([] {});
  }

  // Rebuilds the list only when it is marked dirty. Whatever opens, closes or replaces entries
  // must set flatEntriesDirty_, or the rows keep showing the old tree.
  const std::vector<FileEntry*>& ensureFlatEntries_() {
    if (flatEntriesDirty_) {
      flatEntries_.clear();
      if (scanner_->root) fileTreeCollectVisible(*scanner_->root, flatEntries_);
      flatEntriesDirty_ = false;
    }
    return flatEntries_;
  }

  void toggleExpansion_(FileEntry& entry) {
    // Toggling a file opens it without selecting it; tapRow_ does the selecting for taps.
    if (!entry.isDir) {
      if (view().onOpenFile) view().onOpenFile(entry.path);
      return;
    }
    // Only this flag changes. Folders further down keep theirs, so reopening brings the subtree
    // back as it was.
    entry.isExpanded = !entry.isExpanded;
    flatEntriesDirty_ = true;
    setState([] {});
    persistExpansionState_();
  }

  void collapseAll_(FileEntry& entry) {
    fileTreeCollapseBelow(entry);
    flatEntriesDirty_ = true;
    setState([] {});
    persistExpansionState_();
  }

  // Walks the whole tree, closed folders included, so a folder left open inside a closed parent is
  // saved as open too.
  void persistExpansionState_() {
    EditorProjectState* state = view().projectState;
    if (!scanner_->root || !state) return;
    InsertionOrderedSet expanded;
    std::vector<const FileEntry*> pending{&*scanner_->root};
    while (!pending.empty()) {
      const FileEntry* entry = pending.front();
      pending.erase(pending.begin());
      if (!entry->isDir) continue;
      if (entry->isExpanded) expanded.insert(entry->path);
      std::vector<const FileEntry*> children;
      for (const FileEntry& child : entry->children) children.push_back(&child);
      // Children go to the front, which makes the walk depth first: with a and b in the root and c
      // in a, the order is root, a, c, b.
      pending.insert(pending.begin(), children.begin(), children.end());
    }
    // The set is replaced as a whole, so paths that have left the tree disappear from it.
    state->expandedPaths = std::move(expanded);
    state->scheduleSave();
  }

  void selectEntry_(const std::string& path) {
    setState([this, path] { selectedPath_ = path; });
    if (EditorProjectState* state = view().projectState) {
      state->selectedFile = path;
      state->scheduleSave();
    }
  }

  void scrollToIndex_(int index) {
    // Without an attached list there is no position to read.
    if (!scrollController_->hasClients() || index < 0) return;
    const double top = FileTreeWidget::kListPadding + FileTreeWidget::kRowHeight * index;
    const double bottom = top + FileTreeWidget::kRowHeight;
    const double offset = scrollController_->offset();
    const double extent = scrollController_->position()->metrics().viewportDimension;
    const auto duration = std::chrono::milliseconds(50);
    // Scrolls the least distance: a row above the view goes to its top edge, one below to its
    // bottom edge, and a row in full view stays put. With offset 100 and extent 200, a row ending
    // at 330 scrolls the list to 130.
    if (top < offset) {
      scrollController_->animateTo(top, duration, quillon::curveFor(quillon::CurveKind::easeOut));
    } else if (bottom > offset + extent) {
      scrollController_->animateTo(bottom - extent, duration, quillon::curveFor(quillon::CurveKind::easeOut));
    }
  }

  void pickFolder_() {
    const base::LifetimeToken alive = alive_.token();
    base::detach(view().fileSystem->pickDirectory().then([this, alive](const std::optional<std::string>& picked) {
      // No path, or an empty one, leaves the tree as it was.
      if (alive.ended() || !picked || picked->empty()) return;
      setState([this, picked] { rootPath_ = picked; });
      (void)scanner_->scan(*picked);
      // Told last, after the tree has switched by itself. If the owner answers by passing the
      // folder as the view's new root, didUpdateView runs initProjectRoot_ for it.
      if (view().onOpenFolder) view().onOpenFolder(*picked);
    }));
  }

  // A folder tap toggles and leaves the selection alone, while a file tap selects and opens. Both
  // take the focus, so that key events reach the keyboard handler.
  void tapRow_(FileEntry& entry) {
    if (entry.isDir) {
      toggleExpansion_(entry);
    } else {
      selectEntry_(entry.path);
      if (view().onOpenFile) view().onOpenFile(entry.path);
    }
    focusNode_.requestFocus();
  }

  quillon::ViewRef rowView_(FileEntry& entry, const project::TovikColors& colors) {
    FileTreeRowLook look;
    look.depth = depthOf_(entry.path);
    look.isRoot = rootPath_ && entry.path == *rootPath_;
    look.selected = selectedPath_ == entry.path;
    look.dropTarget = entry.isDir && dropTargetPath_ == entry.path;
    if (look.isRoot) look.subtitle = abbreviateHomePath(entry.path, fileTreeHomeDir());
    // rowAt_ computes with these same two heights; a row of any other height would shift the hits
    // below it.
    quillon::ViewRef row = quillon::makeView<quillon::SizedBox>(
        std::nullopt, look.isRoot ? FileTreeWidget::kRootRowHeight : FileTreeWidget::kRowHeight,
        fileTreeRowView(entry, look, colors));
    // The source is matched by path, so its row stays faded even if a scan replaces the entry
    // during the drag.
    const bool dragged = drag_ && drag_->dragging && drag_->source.path == entry.path;
    row = quillon::makeView<quillon::Opacity>(dragged ? 0.3 : 1.0, row);
    auto tap = std::make_shared<quillon::GestureDetector>(row);
    tap->behavior = quillon::HitTestBehavior::opaque;
    // The entry is looked up again at the tap: a scan may have replaced the tree since.
    tap->onTap = [this, path = entry.path] {
      if (FileEntry* current = visibleEntry_(path)) tapRow_(*current);
    };
    return tap;
  }

  // The visible row under a point of the list, or -1.
  int rowAt_(quillon::Offset local) {
    const double y = local.dy + scrollController_->offset() - FileTreeWidget::kListPadding;
    // Points in the list's top padding belong to no row; without this test they would count as the
    // root.
    if (y < 0) return -1;
    // The root row has its own height, so the others are counted from its lower edge: two and a
    // half rows below it gives 1 + 2 = 3.
    const int row = y < FileTreeWidget::kRootRowHeight
                        ? 0
                        : 1 + int((y - FileTreeWidget::kRootRowHeight) / FileTreeWidget::kRowHeight);
    // This also refreshes flatEntries_, so callers may index it directly with the row they get
    // back.
    return row < int(ensureFlatEntries_().size()) ? row : -1;
  }

  void pointerDown_(const quillon::PointerEvent& event) {
    const int row = rowAt_(event.localPosition);
    if (event.buttons & quillon::kSecondaryButton) {
      if (row < 0) {
        // Empty space below the rows stands for the root folder.
        if (rootPath_) (void)contextMenu_->showForEmptySpace(event.position, *rootPath_, [this] { pickFolder_(); });
        return;
      }
      // A copy, because the menu outlasts this call and a scan may replace the entry meanwhile.
      const FileEntry entry = *flatEntries_[std::size_t(row)];
      (void)contextMenu_->showForEntry(event.position, entry, rootPath_ && entry.path == *rootPath_);
      return;
    }
    // A new press first discards an earlier drag and its hold timer.
    endDrag_();
    if (row <= 0) return;  // the root row is never dragged
    const FileEntry& entry = *flatEntries_[std::size_t(row)];
    // The drag is only prepared here; the hold timer turns it on. A release before kDragHold drops
    // nothing and leaves the press to the row's tap.
    drag_ = FileTreeDrag{entry.toDragData(), entry.isDir, event.localPosition, event.localPosition, false};
    dragHold_ = base::Timer(FileTreeWidget::kDragHold, [this] {
      if (drag_) setState([this] { drag_->dragging = true; });
    });
  }

  void pointerMove_(const quillon::PointerEvent& event) {
    if (!drag_) return;
    // Followed during the hold as well, so the chip appears at the pointer's present place and not
    // where the press began.
    drag_->pointer = event.localPosition;
    if (!drag_->dragging) return;
    const int row = rowAt_(event.localPosition);
    std::optional<std::string> target;
    if (row >= 0) {
      const FileEntry& over = *flatEntries_[std::size_t(row)];
      // Over any other row, or none, the target stays empty and a release drops nothing.
      if (over.isDir && FileTreeContextMenu::acceptsDrop(over.path, drag_->source.path)) target = over.path;
    }
    setState([this, target] { dropTargetPath_ = target; });
  }

  void pointerUp_() {
    const bool dropping = drag_ && drag_->dragging && dropTargetPath_;
    // Must come before endDrag_, which clears the source and the target passed here.
    if (dropping) (void)contextMenu_->dropEntry(drag_->source, *dropTargetPath_);
    endDrag_();
  }

  void endDrag_() {
    dragHold_.cancel();
    // Every primary press and release comes through here, so a plain tap returns or clears up
    // without a rebuild; only a drag that was showing needs one.
    if (!drag_ && !dropTargetPath_) return;
    const bool wasDragging = drag_ && drag_->dragging;
    drag_.reset();
    dropTargetPath_.reset();
    if (wasDragging && mounted()) setState([] {});
  }

  // The chip under the pointer while a row drags, held where the row was grabbed.
  quillon::ViewRef dragChip_(const project::TovikColors& colors) {
    quillon::StackParentData at;
    if (!drag_ || !drag_->dragging) {
      at.left = at.top = 0.0;
      return std::make_shared<quillon::Positioned>(
          at, quillon::makeView<quillon::IgnorePointer>(quillon::makeView<quillon::SizedBox>(0.0, 0.0)));
    }
    FileEntry shown{drag_->source.name, drag_->source.path, drag_->isDir, {}, false};
    quillon::TextStyle style;
    style.fontSize = 12;
    style.color = quillon::Color(colors.textSecondary);
    auto chip = quillon::makeView<quillon::DecoratedBox>(
        fileTreeChipDecoration(colors),
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(8, 4),
            quillon::makeView<quillon::Row>(
                quillon::ViewList{fileTreeEntryIcon(shown, 14, colors), quillon::makeView<quillon::SizedBox>(4.0, 0.0),
                                  quillon::makeView<quillon::Text>(shown.name, style)},
                quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min})));
    const double indent = FileTreeWidget::kIndent * (depthOf_(drag_->source.path) + 1);
    at.left = drag_->pointer.dx - drag_->grab.dx + indent;
    at.top = drag_->pointer.dy - drag_->grab.dy;
    return std::make_shared<quillon::Positioned>(at, quillon::makeView<quillon::IgnorePointer>(
                                                         quillon::makeView<quillon::Opacity>(0.7, chip)));
  }

  // Searches the visible rows only, so null can also mean that the entry lies in a closed folder.
  FileEntry* visibleEntry_(const std::string& path) {
    for (FileEntry* entry : ensureFlatEntries_()) {
      if (entry->path == path) return entry;
    }
    return nullptr;
  }

  // Counts the slashes after the root: with root "/p", "/p/src/a.txt" has two and gets depth 2.
  // The path is taken to start with the root; this is not checked.
  int depthOf_(const std::string& path) const {
    if (!rootPath_ || path.size() <= rootPath_->size()) return 0;
    int depth = 0;
    for (std::size_t i = rootPath_->size(); i < path.size(); ++i) depth += path[i] == '/' ? 1 : 0;
    return depth;
  }

  quillon::ViewRef openFolderPrompt_(const project::TovikColors& colors, bool russian) {
    quillon::TextStyle iconStyle;
    iconStyle.fontSize = 48;
    iconStyle.color = quillon::Color(colors.textMuted);
    auto button = std::make_shared<quillon::ElevatedButton>(quillon::makeView<quillon::Row>(
        quillon::ViewList{fileTreeOpenFolderGlyph(16, quillon::Color(colors.textMuted)),
                          quillon::makeView<quillon::SizedBox>(6.0, 0.0),
                          quillon::makeView<quillon::Text>(FileTreeTexts{russian}.openFolder())},
        quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min}));
    button->onPressed = [this] { pickFolder_(); };
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Column>(
        quillon::ViewList{fileTreeOpenFolderGlyph(48, quillon::Color(colors.textMuted)),
                          quillon::makeView<quillon::SizedBox>(0.0, 16.0), button},
        quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min}));
  }

  struct FileTreeDrag {
    DragFileData source;
    bool isDir = false;
    // Where the press began; it stays fixed while `pointer` follows the moves.
    quillon::Offset grab;
    quillon::Offset pointer;
    bool dragging = false;
  };

  std::unique_ptr<DirectoryScanner> scanner_;
  std::unique_ptr<FileTreeContextMenu> contextMenu_;
  std::optional<FileTreeDrag> drag_;
  base::Timer dragHold_;
  quillon::ListenerHandle scanListener_;
  FileTreeKeyboardHandler keyboardHandler_;
  quillon::FocusNode focusNode_;
  std::shared_ptr<quillon::ScrollController> scrollController_ = std::make_shared<quillon::ScrollController>();
  std::optional<std::string> rootPath_;
  std::optional<std::string> selectedPath_;
  FileTreeClipboard clipboard_;
  std::optional<std::string> dropTargetPath_;
  // Not owned: these lead into the tree held by scanner_, in row order.
  std::vector<FileEntry*> flatEntries_;
  bool flatEntriesDirty_ = true;
  // Its tokens are copied into callbacks that may run after this state is gone.
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> FileTreeWidget::createState() const {
  return std::make_unique<FileTreeWidgetState>();
}

const std::optional<std::string>& fileTreeHomeDir() {
  // HOME is read once, so a later change goes unseen. An unset variable gives no value, while an
  // empty one gives an empty string.
  static const std::optional<std::string> home = [] {
    const char* value = std::getenv("HOME");
    return value ? std::optional<std::string>(value) : std::nullopt;
  }();
  return home;
}

}  // namespace tovik::editor
