/*
 * Keeps one child element per slot of the scroll area in step with the widget and with the
 * children the render box asks for. createChild and the rebuild methods meet in applyChildUpdate,
 * which takes a view from buildSlotView and creates, updates or drops the element.
 * insertRenderObjectChild records the slot of each render box in keyOfRenderChild_, and
 * removeChild uses that record to find the element again. Elements sit in children_ while active
 * and in keptAlive_ while parked.
 */
#include "scroll/element/lazy_tovik_scroll_element.h"

#include <stdexcept>
#include <vector>

#include "scroll/element/scroll_item_slot.h"
#include "scroll/element/tovik_scroll_item_scope.h"
#include "scroll/nested/tovik_scroll_coordinator_scope.h"

namespace tovik::scroll {

using quillon::Element;
using quillon::RenderBox;
using quillon::ViewRef;

LazyTovikScrollElement::LazyTovikScrollElement(ViewRef view) : RenderObjectElement(std::move(view)) {}

LazyTovikScrollElement::~LazyTovikScrollElement() = default;

void LazyTovikScrollElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  renderBox().setChildManager(this);
  if (widget().onRenderObjectCreated) widget().onRenderObjectCreated(renderBox());
}

void LazyTovikScrollElement::unmount() {
  children_.clear();
  keptAlive_.clear();
  keyOfRenderChild_.clear();
  // The box must lose its pointer to this element while renderBox() can still be used, so before
  // the base class unmounts.
  renderBox().setChildManager(nullptr);
  RenderObjectElement::unmount();
}

void LazyTovikScrollElement::update(const ViewRef& newView) {
  const ViewRef oldView = viewRef();
  const auto& old = static_cast<const LazyTovikScrollWidget&>(*oldView);
  // Read before the base update, because updateRenderObject overwrites the box's scroll state;
  // read later, old and new focus would compare equal.
  const int oldFocused = renderBox().scrollState().focusedIndex;
  RenderObjectElement::update(newView);
  const LazyTovikScrollWidget& now = widget();
  if (old.itemBuilder != now.itemBuilder || old.separatorBuilder != now.separatorBuilder ||
      old.selectorBuilder != now.selectorBuilder || old.underlayBuilder != now.underlayBuilder) {
    rebuildAllActive();
    return;
  }
  const int newFocused = now.scrollState.focusedIndex;
  if (newFocused != oldFocused) {
    rebuildSlot({ScrollSlotType::item, oldFocused});
    rebuildSlot({ScrollSlotType::item, newFocused});
  }
  // hasFocus feeds both selectorBuilder and the isFocused flag of the focused item; no other slot
  // reads it.
  if (old.hasFocus != now.hasFocus) {
    rebuildSlot({ScrollSlotType::selector, -1});
    rebuildSlot({ScrollSlotType::item, newFocused});
  }
}

void LazyTovikScrollElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  for (const auto& [id, child] : children_)
    if (child) visitor(*child);
  for (const auto& [id, child] : keptAlive_)
    if (child) visitor(*child);
}

// Hands ownership of the element to the caller without detaching or deactivating it; null when the
// element is in neither map.
std::unique_ptr<Element> LazyTovikScrollElement::forgetChild(Element& child) {
  for (SlotMap* map : {&children_, &keptAlive_})
    for (auto it = map->begin(); it != map->end(); ++it)
      if (it->second.get() == &child) {
        std::unique_ptr<Element> out = std::move(it->second);
        map->erase(it);
        return out;
      }
  return nullptr;
}

Element* LazyTovikScrollElement::childFor(ScrollSlotId id) const {
  if (auto it = children_.find(id); it != children_.end()) return it->second.get();
  if (auto it = keptAlive_.find(id); it != keptAlive_.end()) return it->second.get();
  return nullptr;
}

void LazyTovikScrollElement::insertRenderObjectChild(std::unique_ptr<quillon::RenderObject>& child, int slot) {
  auto* box = dynamic_cast<RenderBox*>(child.get());
  // A child that is no RenderBox is left in the caller's pointer; otherwise ownership moves to the
  // box.
  if (!box) return;
  child.release();
  const ScrollSlotId id = ScrollSlotId::fromElementSlot(slot);
  // The list stays in slot order whoever inserts: creation during layout or a slot whose
  // subtree replaced its render object.
  RenderBox* after = insertAfter_;
  if (!after) {
    const std::pair<int, int> key{scrollSlotOrder(id.slot), id.index};
    // Finds the last child ordered at or before the new one: with items 2 and 4 present, item 3
    // stops at 4 and goes after 2. If there is none, after stays null.
    for (const auto& existing : renderBox().children()) {
      const auto* data = dynamic_cast<const ScrollItemParentData*>(existing->parentData());
      if (!data || std::pair<int, int>{scrollSlotOrder(data->slot), data->index} > key) break;
      after = existing.get();
    }
  }
  renderBox().insertChildAfter(std::unique_ptr<RenderBox>(box), after);
  if (insertAfter_) insertAfter_ = box;
  keyOfRenderChild_[box] = id;
}

std::unique_ptr<quillon::RenderObject> LazyTovikScrollElement::removeRenderObjectChild(quillon::RenderObject& child) {
  auto* box = dynamic_cast<RenderBox*>(&child);
  if (!box) return nullptr;
  keyOfRenderChild_.erase(box);
  return renderBox().removeChildBox(*box);
}

void LazyTovikScrollElement::inBuildScope(const std::function<void()>& work) {
  if (owner())
    owner()->buildScope(this, work);
  else
    work();
}

// Revives a parked element for the slot if there is one, else builds a new one. Returns null when
// the slot's builder is missing or gives no view.
RenderBox* LazyTovikScrollElement::createChild(int index, ScrollSlotType slot, RenderBox* after) {
  const ScrollSlotId id{slot, slot == ScrollSlotType::selector ? -1 : index};
  // Without a list position (front of the list) the ordered insertion finds the same place.
  insertAfter_ = after;
  if (auto parked = keptAlive_.find(id); parked != keptAlive_.end()) {
    std::unique_ptr<Element> element = std::move(parked->second);
    keptAlive_.erase(parked);
    Element& e = *element;
    // Must be in children_ before applyChildUpdate, which looks only there and would otherwise
    // create a second element.
    children_[id] = std::move(element);
    e.attachRenderObject(id.toElementSlot());
    inBuildScope([&] { applyChildUpdate(id, buildSlotView(id)); });
  } else {
    inBuildScope([&] { applyChildUpdate(id, buildSlotView(id)); });
  }
  // Cleared so that insertions outside createChild go by slot order again.
  insertAfter_ = nullptr;
  auto it = children_.find(id);
  if (it == children_.end() || !it->second) return nullptr;
  return dynamic_cast<RenderBox*>(it->second->renderObject());
}

void LazyTovikScrollElement::removeChild(RenderBox& child) {
  auto key = keyOfRenderChild_.find(&child);
  if (key == keyOfRenderChild_.end()) throw std::logic_error("removeChild: unknown render child");
  // Copied, since removeRenderObjectChild erases the map entry that key points to.
  const ScrollSlotId id = key->second;
  auto it = children_.find(id);
  if (it == children_.end()) return;
  std::unique_ptr<Element> element = std::move(it->second);
  children_.erase(it);
  // With keep-alive only the render object is detached; the element waits in keptAlive_ until
  // createChild asks for the same slot.
  if (widget().config && widget().config->keepAliveEnabled) {
    element->detachRenderObject();
    keptAlive_[id] = std::move(element);
    return;
  }
  inBuildScope([&] { deactivateChild(std::move(element)); });
}

ViewRef LazyTovikScrollElement::buildSlotView(ScrollSlotId id) {
  const LazyTovikScrollWidget& w = widget();
  ViewRef built;
  switch (id.slot) {
    case ScrollSlotType::underlay:
      if (w.underlayBuilder) built = (*w.underlayBuilder)(*this, id.index);
      break;
    case ScrollSlotType::selector:
      if (w.selectorBuilder) built = (*w.selectorBuilder)(*this, w.hasFocus);
      break;
    case ScrollSlotType::separator:
      if (w.separatorBuilder) built = (*w.separatorBuilder)(*this, id.index);
      break;
    case ScrollSlotType::item: {
      if (!w.itemBuilder || id.index < 0) break;
      const bool isFocused = w.hasFocus && id.index == w.scrollState.focusedIndex;
      built = (*w.itemBuilder)(*this, id.index, isFocused);
      if (built && TovikScrollCoordinatorScope::maybeOf(*this))
        built = quillon::makeView<TovikScrollItemScope>(id.index, built);
      break;
    }
  }
  if (!built) return nullptr;
  ++slotBuildCount_;
  return quillon::makeView<ScrollItemSlot>(id, built);
}

void LazyTovikScrollElement::applyChildUpdate(ScrollSlotId id, const ViewRef& view) {
  auto it = children_.find(id);
  // The map entry stays behind with a null element while updateChild runs, so code that reads
  // children_ must test for null.
  std::unique_ptr<Element> old = it == children_.end() ? nullptr : std::move(it->second);
  if (!view) {
    if (old) deactivateChild(std::move(old));
    children_.erase(id);
    return;
  }
  std::unique_ptr<Element> updated = updateChild(std::move(old), view, id.toElementSlot());
  if (updated)
    children_[id] = std::move(updated);
  else
    children_.erase(id);
}

void LazyTovikScrollElement::rebuildAllActive() {
  // The ids are copied first, because applyChildUpdate can erase entries and would invalidate a
  // running iteration. Parked elements are left alone; createChild gives them a fresh view when
  // they return.
  std::vector<ScrollSlotId> ids;
  ids.reserve(children_.size());
  for (const auto& [id, child] : children_) ids.push_back(id);
  for (const ScrollSlotId& id : ids) applyChildUpdate(id, buildSlotView(id));
}

void LazyTovikScrollElement::rebuildSlot(ScrollSlotId id) {
  // An empty list has focused index -1, which names no item, so there is nothing to rebuild.
  if (id.index < 0 && id.slot != ScrollSlotType::selector) return;
  if (!children_.count(id)) return;
  applyChildUpdate(id, buildSlotView(id));
}

}  // namespace tovik::scroll
