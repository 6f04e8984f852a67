#include "editor/widgets/file_tree/file_tree_widget.h"

#include <vector>

#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/widgets/file_tree/file_tree_rows.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/theme/theme.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

class FileTreeWidgetState : public quillon::StateOf<FileTreeWidget> {
 public:
  void initState() override { follow(); }

  void didUpdateView(const quillon::View& oldView) override {
    if (static_cast<const FileTreeWidget&>(oldView).root != view().root) follow();
  }

  void dispose() override { watch_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const quillon::ColorScheme& colors = quillon::Theme::of(context).colorScheme;
    auto list = quillon::ListView::builder(
        [this, colors](quillon::BuildContext&, int index) {
          return rowView(rows_[std::size_t(index)], colors);
        },
        int(rows_.size()));
    list->itemExtent = FileTreeWidget::kRowHeight;
    return list;
  }

 private:
  // Reads the rows again and, when the root changed, watches the new one.
  void follow() {
    watch_.reset();
    rescan();
    const std::optional<std::string>& root = view().root;
    if (!root || root->empty() || !view().fileSystem) return;
    watch_ = view().fileSystem->watchDirectory(*root, [this] { setState([this] { rescan(); }); });
  }

  void rescan() {
    const std::optional<std::string>& root = view().root;
    if (!root || root->empty()) {
      rows_.clear();
      return;
    }
    const EditorProjectState* state = view().projectState;
    rows_ = fileTreeRows(
        *root, [state](const std::string& path) { return state && state->expandedPaths.contains(path); });
  }

  void tap(const FileTreeRow& row) {
    EditorProjectState* state = view().projectState;
    if (row.isDirectory) {
      if (state) {
        if (!state->expandedPaths.erase(row.path)) state->expandedPaths.insert(row.path);
        state->scheduleSave();
      }
      setState([this] { rescan(); });
      return;
    }
    if (state) {
      state->selectedFile = row.path;
      state->scheduleSave();
    }
    setState([] {});
    if (view().onOpenFile) view().onOpenFile(row.path);
  }

  quillon::ViewRef rowView(const FileTreeRow& row, const quillon::ColorScheme& colors) {
    const EditorProjectState* state = view().projectState;
    const bool selected = state && state->selectedFile == row.path;
    const std::string marker = row.isDirectory ? (row.expanded ? "▾ " : "▸ ") : "  ";
    quillon::TextStyle style;
    style.fontSize = 13;
    style.color = colors.onSurface();
    auto label = quillon::makeView<quillon::Text>(marker + row.name, style);
    auto padded = quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(8 + FileTreeWidget::kIndent * row.depth, 4, 8, 4), label);
    auto background = quillon::makeView<quillon::ColoredBox>(
        selected ? colors.primaryContainer() : quillon::Color(0x00000000), padded);
    auto gesture = std::make_shared<quillon::GestureDetector>(background);
    gesture->behavior = quillon::HitTestBehavior::opaque;
    gesture->onTap = [this, row] { tap(row); };
    return gesture;
  }

  std::vector<FileTreeRow> rows_;
  std::unique_ptr<FolderWatchSubscription> watch_;
};

}  // namespace

std::unique_ptr<quillon::State> FileTreeWidget::createState() const {
  return std::make_unique<FileTreeWidgetState>();
}

}  // namespace tovik::editor
