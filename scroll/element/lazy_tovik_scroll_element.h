#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "quillon/views/render_object_view.h"
#include "scroll/element/lazy_tovik_scroll_widget.h"
#include "scroll/element/tovik_slot_key.h"

namespace tovik::scroll {

// Owns the child elements of the scroll render box, keyed by slot: an item keeps its element
// while it stays in the window (and, with keep-alive, after it left), and only the slots whose
// input changed are rebuilt.
class LazyTovikScrollElement : public quillon::RenderObjectElement, public RenderTovikScrollChildManager {
 public:
  explicit LazyTovikScrollElement(quillon::ViewRef view);
  ~LazyTovikScrollElement() override;

  void mount(quillon::Element* parent, int slot) override;
  void unmount() override;
  void update(const quillon::ViewRef& newView) override;
  void visitChildren(const std::function<void(quillon::Element&)>& visitor) const override;
  std::unique_ptr<quillon::Element> forgetChild(quillon::Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<quillon::RenderObject>& child, int slot) override;
  std::unique_ptr<quillon::RenderObject> removeRenderObjectChild(quillon::RenderObject& child) override;

  quillon::RenderBox* createChild(int index, ScrollSlotType slot, quillon::RenderBox* after) override;
  void removeChild(quillon::RenderBox& child) override;
  int itemCount() const override { return widget().itemCount; }
  bool hasSelector() const override { return widget().selectorBuilder != nullptr; }

  // For tests: how many slot elements are active and parked, and the element of one slot.
  int activeChildCount() const { return int(children_.size()); }
  int keptAliveCount() const { return int(keptAlive_.size()); }
  quillon::Element* childFor(ScrollSlotId id) const;
  int slotBuildCount() const { return slotBuildCount_; }

 private:
  const LazyTovikScrollWidget& widget() const { return static_cast<const LazyTovikScrollWidget&>(view()); }
  RenderTovikScroll& renderBox() const { return static_cast<RenderTovikScroll&>(*renderObject()); }
  void inBuildScope(const std::function<void()>& work);
  quillon::ViewRef buildSlotView(ScrollSlotId id);
  void applyChildUpdate(ScrollSlotId id, const quillon::ViewRef& view);
  void rebuildAllActive();
  void rebuildSlot(ScrollSlotId id);

  using SlotMap = std::unordered_map<ScrollSlotId, std::unique_ptr<quillon::Element>, ScrollSlotIdHash>;
  SlotMap children_;
  std::unordered_map<const quillon::RenderObject*, ScrollSlotId> keyOfRenderChild_;
  SlotMap keptAlive_;
  quillon::RenderBox* insertAfter_ = nullptr;
  int slotBuildCount_ = 0;
};

}  // namespace tovik::scroll
