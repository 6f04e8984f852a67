/*
 * Declares the state behind the guest tree: what the user has collapsed, where the cursor is, and
 * the link to the bus. `initState` and `didUpdateView` attach the bus listener and `dispose` drops
 * it; in between, bus changes, taps and keys alter the fields inside `setState`, or just before
 * it, and `build` draws from them.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/async/lifetime.h"
#include "editor/widgets/guest_tree/guest_tree_rows.h"
#include "editor/widgets/guest_tree/guest_tree_view.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
class ScrollController;
}

namespace tovik::project {
struct TovikColors;
}

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// The guest tree's collapsed nodes, cursor, focus and scroll positions.
class GuestTreeViewState : public quillon::StateOf<GuestTreeView> {
 public:
  GuestTreeViewState();
  ~GuestTreeViewState() override;

  void initState() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  // The cursor row among the visible rows; -1 for none.
  [[nodiscard]] int cursor() const { return cursor_; }
  [[nodiscard]] const std::set<std::string>& collapsed() const { return collapsed_; }
  [[nodiscard]] quillon::FocusNode& focusNode() { return focusNode_; }
  [[nodiscard]] const std::shared_ptr<quillon::ScrollController>& verticalController() const {
    return vertical_;
  }
  [[nodiscard]] const std::shared_ptr<quillon::ScrollController>& horizontalController() const {
    return horizontal_;
  }

 private:
  // Computed anew on each call, so an index from one call may name another row after a toggle or a
  // bus change. Empty without a bus.
  [[nodiscard]] std::vector<GuestTreeRow> visibleRows_() const;
  void listenTo_(GuestInspectorBus* bus);
  void onBusChanged_();
  void toggleCollapse_(const std::string& id);
  void select_(int index);
  void ensureVisible_(int index);
  quillon::KeyEventResult onKey_(const quillon::KeyEvent& event);
  quillon::ViewRef header_(const project::TovikColors& colors);
  quillon::ViewRef treeSection_(const editor_ui::EditorLocalizations& texts, const project::TovikColors& colors);
  quillon::ViewRef treeRow_(const GuestTreeRow& row, int index, const project::TovikColors& colors);

  // Node ids rather than indexes, so a node stays collapsed when the bus delivers a new list that
  // still has its id.
  std::set<std::string> collapsed_;
  // Looked up again by id on bus changes and toggles.
  int cursor_ = -1;
  // Lent by pointer to the `Focus` view that `treeSection_` makes.
  quillon::FocusNode focusNode_{"guest_inspector_tree"};
  std::shared_ptr<quillon::ScrollController> horizontal_;
  std::shared_ptr<quillon::ScrollController> vertical_;
  quillon::ListenerHandle busListener_;
  // Ended in `dispose`; its tokens tell delayed callbacks whether `this` may still be used.
  base::Lifetime alive_;
};

}  // namespace tovik::editor
