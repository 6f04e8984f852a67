/*
 * Connects the lazy sliver views to their render objects and builds their children on demand. The
 * element registers itself as the adaptor's child manager, through which children are created and
 * removed by index while layout runs. Live children sit in children_ by index; those that left may
 * wait in kept_, detached, until their index is wanted again. An update or rebuild first moves
 * keyed children to their new indices, then gives the built children their new views and asks for
 * layout.
 */
#include "quillon/scrolling/sliver_list_views.h"

#include <algorithm>
#include <set>
#include <vector>

namespace quillon {

std::unique_ptr<Element> SliverMultiBoxAdaptorView::createElement() const {
  return std::make_unique<SliverMultiBoxAdaptorElement>(self());
}

std::unique_ptr<RenderObject> SliverList::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverLazyList>();
}

std::unique_ptr<RenderObject> SliverFixedExtentList::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverFixedExtentList>(itemExtent);
}

void SliverFixedExtentList::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderSliverFixedExtentList&>(r).setItemExtent(itemExtent);
}

std::unique_ptr<RenderObject> SliverFillViewport::createRenderObject(BuildContext&) const {
  // The extent of 0 is a placeholder; this view sizes its items by the viewport fraction, and
  // updates set just that.
  auto r = std::make_unique<RenderSliverFixedExtentList>(0.0);
  r->setViewportFraction(viewportFraction);
  return r;
}

void SliverFillViewport::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderSliverFixedExtentList&>(r).setViewportFraction(viewportFraction);
}

std::unique_ptr<RenderObject> SliverGrid::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverGrid>(gridDelegate);
}

void SliverGrid::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderSliverGrid&>(r).setDelegate(gridDelegate);
}

SliverMultiBoxAdaptorElement::~SliverMultiBoxAdaptorElement() = default;

// The adaptor is given this element after the base class has mounted and loses it before the base
// class unmounts.
void SliverMultiBoxAdaptorElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  adaptor().setChildManager(this);
}

void SliverMultiBoxAdaptorElement::unmount() {
  // Put aside, they still stand in their scopes' lists of dependents.
  for (auto& [index, child] : kept_) {
    child->deactivateSubtree();
    child->unmountSubtree();
  }
  kept_.clear();
  adaptor().setChildManager(nullptr);
  RenderObjectElement::unmount();
}

void SliverMultiBoxAdaptorElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  rebuildChildren();
}

void SliverMultiBoxAdaptorElement::performRebuild() {
  RenderObjectElement::performRebuild();
  rebuildChildren();
}

// Carries elements along with their items. If an item is inserted before A, B and C at 0, 1 and 2,
// the moves are 0 to 1, 1 to 2 and 2 to 3. A child without a key, or whose key is not found, makes
// no move.
void SliverMultiBoxAdaptorElement::moveKeyedChildren() {
  const ChildIndexFinder& find = delegate().findChildIndex;
  if (!find) return;
  std::map<int, int> moves;
  std::set<int> targets;
  std::vector<int> strays;
  for (const auto& [index, child] : children_) {
    const KeyRef& key = child ? child->view().key() : nullptr;
    const std::optional<int> to = key ? find(*key) : std::nullopt;
    if (!to || *to == index || *to < 0) continue;
    // Of two children claiming one index the first moves; the other stays and is built again.
    if (targets.insert(*to).second) moves[index] = *to;
  }
  if (moves.empty()) return;
  // A child staying where a moved one arrives gives way to it.
  for (const auto& [index, child] : children_)
    if (!moves.count(index) && targets.count(index)) strays.push_back(index);
  // Collected first and removed here, because erasing inside the loop over children_ would
  // invalidate its iterator.
  for (int index : strays) {
    if (children_[index]) deactivateChild(std::move(children_[index]));
    children_.erase(index);
  }
  // The render children get the same moves as the elements, so that both sides agree on the
  // indices.
  adaptor().moveChildren(moves);
  // The moving children are all taken out before any is put back; with 0 to 1 and 1 to 2, moving
  // one at a time would overwrite the child at 1.
  std::map<int, std::unique_ptr<Element>> moving;
  for (const auto& [from, to] : moves) {
    moving[to] = std::move(children_[from]);
    children_.erase(from);
  }
  for (auto& [to, child] : moving) {
    child->setSlotRecursively(to);
    children_[to] = std::move(child);
  }
}

// Keyed children move first, so that each new view is compared with the element that now stands at
// its index. The indices are copied because the loops below change the map.
void SliverMultiBoxAdaptorElement::rebuildChildren() {
  moveKeyedChildren();
  // The built children follow the new builder; the layout then decides which ones stay.
  std::vector<int> indices;
  for (const auto& [index, child] : children_) indices.push_back(index);
  std::map<int, ViewRef> views;
  for (int index : indices) views[index] = delegate().build(*this, index);
  // Children that cannot take their new view leave first, so that a keyed child can move to
  // another index in this same pass.
  for (int index : indices) {
    std::unique_ptr<Element>& child = children_[index];
    const ViewRef& v = views[index];
    // This leaves an empty entry, so the next loop passes no old element to updateChild for this
    // index.
    if (child && (!v || !View::canUpdate(child->view(), *v))) deactivateChild(std::move(child));
  }
  for (int index : indices) {
    const ViewRef& v = views[index];
    std::unique_ptr<Element> updated = updateChild(std::move(children_[index]), v, index);
    if (updated)
      children_[index] = std::move(updated);
    else
      children_.erase(index);
  }
  // Asked for even when no child changed, since the count or the builder may differ now.
  adaptor().markNeedsLayout();
}

void SliverMultiBoxAdaptorElement::inBuildScope(const std::function<void()>& work) {
  if (owner())
    owner()->buildScope(this, work);
  else
    work();
}

// Reuses the element at this index, then a kept one, and otherwise builds anew. The result is true
// only if the adaptor ends up with a box at the index; an element alone is not enough. When the
// builder gives no view, existing entries stay untouched.
bool SliverMultiBoxAdaptorElement::createChild(int index) {
  bool created = false;
  inBuildScope([&] {
    ViewRef v = delegate().build(*this, index);
    if (!v) return;
    auto it = children_.find(index);
    // Moving out of the map leaves an empty entry, which is filled or erased below.
    std::unique_ptr<Element> old = it == children_.end() ? takeKeptChild(index, *v) : std::move(it->second);
    // A row built anew means the kept ones were not brought back: as many as were shown stay.
    if (!old) dropOldestKept(mostShown_);
    std::unique_ptr<Element> child = updateChild(std::move(old), v, index);
    if (!child) {
      children_.erase(index);
      return;
    }
    children_[index] = std::move(child);
    // The largest number of children held at once so far; it sets the limits for the kept ones.
    mostShown_ = std::max(mostShown_, children_.size());
    created = adaptor().childAtIndex(index) != nullptr;
  });
  return created;
}

// The entry leaves kept_ either way: a child that can take the new view is activated again at this
// index, another is deactivated and the caller builds a new one.
std::unique_ptr<Element> SliverMultiBoxAdaptorElement::takeKeptChild(int index, const View& view) {
  auto it = std::find_if(kept_.begin(), kept_.end(), [index](const auto& kept) { return kept.first == index; });
  if (it == kept_.end()) return nullptr;
  std::unique_ptr<Element> child = std::move(it->second);
  kept_.erase(it);
  if (!View::canUpdate(child->view(), view)) {
    deactivateChild(std::move(child));
    return nullptr;
  }
  child->activateUnder(this, index);
  return child;
}

// Sets a child aside with its state. If at most 10 were shown, up to 20 may wait here: 10 from an
// earlier jump and 10 leaving now. A jump back can then still find the earlier ones, while the
// first row built anew cuts the list to 10.
void SliverMultiBoxAdaptorElement::keepLeftChild(int index, std::unique_ptr<Element> child) {
  child->detachRenderObject();
  child->suspendSubtree();
  kept_.emplace_back(index, std::move(child));
  // The rows leaving in this layout join the ones that left before, which it may still bring back.
  dropOldestKept(2 * mostShown_);
}

// New entries go in at the back, so the front is the one that left first.
void SliverMultiBoxAdaptorElement::dropOldestKept(std::size_t keeping) {
  while (kept_.size() > keeping) {
    std::unique_ptr<Element> oldest = std::move(kept_.front().second);
    kept_.erase(kept_.begin());
    deactivateChild(std::move(oldest));
  }
}

void SliverMultiBoxAdaptorElement::removeChild(int index) {
  auto it = children_.find(index);
  if (it == children_.end()) return;
  std::unique_ptr<Element> child = std::move(it->second);
  // Erased before the child is put aside or deactivated, so that it is never in children_ and
  // kept_ at once.
  children_.erase(it);
  inBuildScope([&] {
    if (child && delegate().keepsLeftChildren)
      keepLeftChild(index, std::move(child));
    else if (child)
      deactivateChild(std::move(child));
  });
}

std::optional<int> SliverMultiBoxAdaptorElement::childCount() const { return delegate().childCount; }

// Skips the kept children, and the empty entries that exist while a child is being updated.
void SliverMultiBoxAdaptorElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  for (const auto& [index, child] : children_)
    if (child) visitor(*child);
}

// Gives up ownership without deactivating the child. Kept children are searched too, so an element
// can be claimed from there; null means it is in neither place.
std::unique_ptr<Element> SliverMultiBoxAdaptorElement::forgetChild(Element& child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->second.get() != &child) continue;
    std::unique_ptr<Element> out = std::move(it->second);
    children_.erase(it);
    return out;
  }
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->second.get() != &child) continue;
    std::unique_ptr<Element> out = std::move(it->second);
    kept_.erase(it);
    return out;
  }
  return nullptr;
}

void SliverMultiBoxAdaptorElement::insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) {
  auto* box = dynamic_cast<RenderBox*>(child.get());
  if (!box) return;
  // Ownership is released only once the cast has succeeded; a child that is not a box stays with
  // the caller.
  child.release();
  adaptor().insertChild(slot, std::unique_ptr<RenderBox>(box));
}

// Hands the box back to the caller, who then owns it; null when the child is not a box.
std::unique_ptr<RenderObject> SliverMultiBoxAdaptorElement::removeRenderObjectChild(RenderObject& child) {
  auto* box = dynamic_cast<RenderBox*>(&child);
  if (!box) return nullptr;
  return adaptor().removeChild(*box);
}

}  // namespace quillon
