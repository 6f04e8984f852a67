#pragma once

#include <string>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/panes/pane_entry.h"

namespace quillon {

// The panes of a multi-pane view, in order, with their sizes and visibility. It lays them out
// for an extent, resizes neighbours when a divider is dragged and says while a drag is going on;
// every change notifies.
class PaneController : public ChangeNotifier {
 public:
  explicit PaneController(std::vector<PaneEntry> entries, double dividerThickness = 8);

  const std::vector<PaneEntry>& entries() const { return entries_; }
  const PaneEntry* entry(const std::string& id) const;
  bool isVisible(const std::string& id) const;
  void setVisible(const std::string& id, bool visible);
  void show(const std::string& id) { setVisible(id, true); }
  void hide(const std::string& id) { setVisible(id, false); }
  void setSize(const std::string& id, PaneSize size);
  double dividerThickness() const { return dividerThickness_; }
  // The extent of the last layout (0 before the first).
  double lastExtent() const { return lastExtent_; }

  // The panes shown at this extent with their places; dividers sit between neighbours.
  std::vector<PaneSpan> layout(double extent) const;

  // Divider `index` lies after the index-th shown pane of the last layout.
  void startDrag();
  void dragDivider(int index, double delta);
  void endDrag();
  bool isDragging() const { return dragging_; }

 private:
  std::vector<const PaneEntry*> shownAt(double extent) const;
  PaneEntry* mutableEntry(const std::string& id);

  std::vector<PaneEntry> entries_;
  double dividerThickness_;
  bool dragging_ = false;
  double lastExtent_ = 0;
};

}  // namespace quillon
