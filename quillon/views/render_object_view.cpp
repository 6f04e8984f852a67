/*
 * Links the element tree to the render tree. On mounting, an element creates its render object and
 * offers it to its render ancestor, and only then mounts its children, so they find a render
 * object to go into. On update its own render object is configured first and the children follow
 * from the new view. Ownership of a render object passes between its element and the render tree
 * through insertRenderObjectChild and removeRenderObjectChild. Multi-child elements finish by
 * putting the render children in the order of their elements.
 */
#include "quillon/views/render_object_view.h"

#include <algorithm>

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_child_host.h"
#include "quillon/views/parent_data_view.h"

namespace quillon {

std::unique_ptr<Element> LeafRenderObjectView::createElement() const {
  return std::make_unique<LeafRenderObjectElement>(self());
}
std::unique_ptr<Element> SingleChildRenderObjectView::createElement() const {
  return std::make_unique<SingleChildRenderObjectElement>(self());
}
std::unique_ptr<Element> MultiChildRenderObjectView::createElement() const {
  return std::make_unique<MultiChildRenderObjectElement>(self());
}

// Defined where RenderObject is a complete type, which destroying detached_ requires; the header
// only declares it.
RenderObjectElement::~RenderObjectElement() = default;

void RenderObjectElement::mount(Element* parent, int slot) {
  Element::mount(parent, slot);
  detached_ = static_cast<const RenderObjectView&>(view()).createRenderObject(*this);
  // Keep the address before attaching, which may move ownership out of detached_.
  renderObject_ = detached_.get();
  attachRenderObject(slot);
}

void RenderObjectElement::update(const ViewRef& newView) {
  Element::update(newView);
  static_cast<const RenderObjectView&>(view()).updateRenderObject(*this, *renderObject_);
}

// Pushes the unchanged view's settings again with this element as context, so that values looked
// up through it, such as Wrap's text direction, are read afresh.
void RenderObjectElement::performRebuild() {
  static_cast<const RenderObjectView&>(view()).updateRenderObject(*this, *renderObject_);
}

// The position handed to the ancestor is the element's own slot(), not the argument. With no
// ancestor, as at the root, the element keeps its render object.
void RenderObjectElement::attachRenderObject(int slot) {
  (void)slot;
  ancestor_ = ancestorRenderObjectElement();
  // An ancestor that does not hold this kind of render object (a sliver under a box) leaves it
  // here: it stays alive, out of the render tree, so the elements below can still attach to it.
  if (ancestor_ && detached_) ancestor_->insertRenderObjectChild(detached_, this->slot());
  applyParentData();
}

// Takes the render object back only if it was handed over; one that the ancestor refused is still
// in detached_.
void RenderObjectElement::detachRenderObject() {
  if (ancestor_ && !detached_) detached_ = ancestor_->removeRenderObjectChild(*renderObject_);
  ancestor_ = nullptr;
}

// Walks from the nearest view outwards and stops at the render ancestor, as data set above that is
// meant for another render object. Where two nested views write the same value, the outer one is
// applied last and wins: an inner 1 and an outer 2 leave 2.
void RenderObjectElement::applyParentData() {
  for (Element* e = parent(); e && e != ancestor_; e = e->parent()) {
    if (auto* pd = dynamic_cast<ParentDataElement*>(e)) pd->applyTo(*renderObject_);
  }
}

// A leaf holds no render children, so the pointer is left untouched and the object stays with its
// element.
void LeafRenderObjectElement::insertRenderObjectChild(std::unique_ptr<RenderObject>&, int) {}
std::unique_ptr<RenderObject> LeafRenderObjectElement::removeRenderObjectChild(RenderObject&) { return nullptr; }

SingleChildRenderObjectElement::~SingleChildRenderObjectElement() = default;

void SingleChildRenderObjectElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  child_ = updateChild(nullptr, static_cast<const SingleChildRenderObjectView&>(view()).child(), 0);
}

void SingleChildRenderObjectElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  child_ = updateChild(std::move(child_), static_cast<const SingleChildRenderObjectView&>(view()).child(), 0);
}

void SingleChildRenderObjectElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (child_) visitor(*child_);
}

std::unique_ptr<Element> SingleChildRenderObjectElement::forgetChild(Element& child) {
  if (child_.get() != &child) return nullptr;
  return std::move(child_);
}

void SingleChildRenderObjectElement::insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int) {
  if (auto* host = dynamic_cast<RenderChildHost*>(renderObject())) return host->acceptChild(child, 0);
  auto* proxy = dynamic_cast<RenderProxyBox*>(renderObject());
  auto* box = dynamic_cast<RenderBox*>(child.get());
  if (!proxy || !box) return;
  // Ownership is released only after both casts succeed; on the early return above, the caller
  // still owns the object. The cast pointer is then wrapped again because a unique_ptr does not
  // convert to a derived type.
  child.release();
  proxy->setChild(std::unique_ptr<RenderBox>(box));
}

std::unique_ptr<RenderObject> SingleChildRenderObjectElement::removeRenderObjectChild(RenderObject& child) {
  if (auto* host = dynamic_cast<RenderChildHost*>(renderObject())) return host->releaseChild(child);
  auto* proxy = dynamic_cast<RenderProxyBox*>(renderObject());
  // Comparing identity keeps a child that is not the current one from taking the current one out.
  if (!proxy || proxy->child() != &child) return nullptr;
  return proxy->setChild(nullptr);
}

MultiChildRenderObjectElement::~MultiChildRenderObjectElement() = default;

void MultiChildRenderObjectElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  const ViewList& views = static_cast<const MultiChildRenderObjectView&>(view()).children();
  for (size_t i = 0; i < views.size(); ++i)
    if (auto child = updateChild(nullptr, views[i], int(i))) children_.push_back(std::move(child));
  syncChildOrder();
}

void MultiChildRenderObjectElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  children_ = updateChildren(std::move(children_), static_cast<const MultiChildRenderObjectView&>(view()).children());
  syncChildOrder();
}

// Lists the children's render objects in element order, skipping holes. A container holds boxes
// only, so other kinds are left out: children that render as box, sliver, box give an order of two
// boxes. A RenderChildHost is given every render object and not just boxes.
void MultiChildRenderObjectElement::syncChildOrder() {
  if (auto* host = dynamic_cast<RenderChildHost*>(renderObject())) {
    std::vector<RenderObject*> order;
    for (const auto& child : children_)
      if (child && child->renderObject()) order.push_back(child->renderObject());
    return host->orderChildren(order);
  }
  auto* container = dynamic_cast<RenderContainerBox*>(renderObject());
  if (!container) return;
  std::vector<RenderBox*> order;
  for (const auto& child : children_)
    if (child)
      if (auto* box = dynamic_cast<RenderBox*>(child->renderObject())) order.push_back(box);
  container->setChildOrder(order);
}

void MultiChildRenderObjectElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  for (const auto& child : children_)
    if (child) visitor(*child);
}

std::unique_ptr<Element> MultiChildRenderObjectElement::forgetChild(Element& child) {
  for (auto& c : children_)
    if (c.get() == &child) return std::move(c);  // leaves a hole that the next update drops
  return nullptr;
}

void MultiChildRenderObjectElement::insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) {
  if (auto* host = dynamic_cast<RenderChildHost*>(renderObject())) return host->acceptChild(child, slot);
  auto* container = dynamic_cast<RenderContainerBox*>(renderObject());
  auto* box = dynamic_cast<RenderBox*>(child.get());
  if (!container || !box) return;
  child.release();
  container->insert(std::unique_ptr<RenderBox>(box), slot);
}

std::unique_ptr<RenderObject> MultiChildRenderObjectElement::removeRenderObjectChild(RenderObject& child) {
  if (auto* host = dynamic_cast<RenderChildHost*>(renderObject())) return host->releaseChild(child);
  auto* container = dynamic_cast<RenderContainerBox*>(renderObject());
  auto* box = dynamic_cast<RenderBox*>(&child);
  if (!container || !box) return nullptr;
  return container->remove(*box);
}

}  // namespace quillon
