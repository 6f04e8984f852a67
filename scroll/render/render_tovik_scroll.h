#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/rendering/render_box.h"
#include "scroll/config/scroll_config.h"
#include "scroll/geometry/scroll_line_cache.h"
#include "scroll/geometry/scroll_state.h"
#include "scroll/render/scroll_slot_type.h"
#include "scroll/render/tovik_child_tracker.h"

namespace tovik::scroll {

// What the render box asks of the element that owns its children.
class RenderTovikScrollChildManager {
 public:
  virtual ~RenderTovikScrollChildManager() = default;
  virtual quillon::RenderBox* createChild(int index, ScrollSlotType slot, quillon::RenderBox* after) = 0;
  virtual void removeChild(quillon::RenderBox& child) = 0;
  virtual int itemCount() const = 0;
  virtual bool hasSelector() const = 0;
};

using ScrollConfigRef = std::shared_ptr<const ScrollConfig>;

// Lays out the children of the active window in lines, places them by paint offsets from the
// scroll state, paints underlays, selector, items and separators in that order, and hit-tests
// the items only. A state that moves only the offset repaints without a layout.
class RenderTovikScroll : public quillon::RenderContainerBox {
 public:
  using ItemMeasured = std::function<void(int index, quillon::Size size)>;
  using ViewportChanged = std::function<void(quillon::Size size)>;

  RenderTovikScroll(ScrollConfigRef config, ItemMeasured onItemMeasured, ScrollState state);

  const ScrollConfig& config() const { return *config_; }
  void setConfig(ScrollConfigRef config);
  const ScrollState& scrollState() const { return state_; }
  void setScrollState(const ScrollState& state);
  // Replaces the state without asking for layout: the answer to a viewport report made during layout.
  void replaceScrollStateDuringLayout(const ScrollState& state) { state_ = state; }
  ItemMeasured onItemMeasured;
  ViewportChanged onViewportChanged;
  void setChildManager(RenderTovikScrollChildManager* manager) { manager_ = manager; }

  void updateSelectorPaintOffset(quillon::Offset offset);
  // Stores the selector position without repainting (the caller lays out or repaints anyway).
  void setSelectorPaintOffsetDirect(quillon::Offset offset) { selectorPaintOffset_ = offset; }
  std::optional<quillon::Offset> selectorPaintOffset() const { return selectorPaintOffset_; }

  // Inserts after `after` (at the front when null).
  void insertChildAfter(std::unique_ptr<quillon::RenderBox> child, quillon::RenderBox* after);
  std::unique_ptr<quillon::RenderBox> removeChildBox(quillon::RenderBox& child);

  std::optional<double> measuredMain(int index) const { return measuredMain_.mainAt(index); }
  int crossAxisCount() const { return crossAxisCount_; }
  int layoutCount() const { return layoutCount_; }
  quillon::Rect itemRect(int index) const;

  void paint(quillon::PaintingContext& context, quillon::Offset offset) override;
  bool hitTestChildren(quillon::HitTestResult& result, quillon::Offset position) override;
  void applyPaintTransform(const quillon::RenderObject& child, quillon::Matrix4& transform) const override;
  std::string debugName() const override { return "RenderTovikScroll"; }

 protected:
  void performLayout() override;
  std::unique_ptr<quillon::ParentData> createParentData() const override {
    return std::make_unique<ScrollItemParentData>();
  }
  bool hasParentDataOfRightType(const quillon::ParentData* data) const override {
    return dynamic_cast<const ScrollItemParentData*>(data) != nullptr;
  }

 private:
  void updateGridMetrics();
  double lineMainSize(int line) const;
  double mainContentStart(int index) const;
  double computeTotalContentMain(int itemCount) const;
  void reportViewport(bool shrink, bool crossOnly);
  void garbageCollect(const IndexRange& range);
  quillon::RenderBox* ensureChild(int index, ScrollSlotType slot);
  void createActiveChildren(const IndexRange& range);
  quillon::BoxConstraints itemConstraints() const;
  void layoutItem(quillon::RenderBox& child, const ScrollItemParentData& data);
  void fillViewport(const IndexRange& range);
  void recalcPaintOffsets();
  void placeChildren();
  std::vector<quillon::RenderBox*> childPointers() const;
  quillon::Size viewSize(double main, double cross) const;

  ScrollConfigRef config_;
  ScrollState state_;
  quillon::Size lastReportedSize_;
  RenderTovikScrollChildManager* manager_ = nullptr;
  TovikChildTracker tracker_;
  ScrollLineCache measuredMain_;
  std::optional<quillon::Offset> selectorPaintOffset_;
  int crossAxisCount_ = 1;
  double itemCrossExtent_ = 0;
  bool laidOut_ = false;
  int layoutCount_ = 0;
};

}  // namespace tovik::scroll
