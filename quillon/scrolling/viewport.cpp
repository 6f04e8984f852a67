/*
 * Mounts and updates the views inside a viewport and passes their render objects to the viewport's
 * render object. Mounting and updating both run the base step first, then reconcile the children,
 * and the viewport element ends by handing over the order of its slivers. Child render objects
 * arrive and leave through the insert and remove overrides, which check their type and pass on
 * ownership. The adapter element follows the same path for a single box child and needs no
 * ordering step.
 */
#include "quillon/scrolling/viewport.h"

namespace quillon {

std::unique_ptr<Element> Viewport::createElement() const { return std::make_unique<ViewportElement>(self()); }

// Sets the same five properties as updateRenderObject, two of them through the constructor. A
// property added to the view has to go into both methods, or it is lost either on creation or on
// later updates.
std::unique_ptr<RenderObject> Viewport::createRenderObject(BuildContext&) const {
  auto r = std::make_unique<RenderViewport>(axisDirection, offset);
  r->setCacheExtent(cacheExtent);
  r->setShrinkWrap(shrinkWrap);
  r->setClipBehavior(clipBehavior);
  return r;
}

void Viewport::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
  auto& r = static_cast<RenderViewport&>(renderObject);
  r.setAxisDirection(axisDirection);
  r.setOffset(offset);
  r.setCacheExtent(cacheExtent);
  r.setShrinkWrap(shrinkWrap);
  r.setClipBehavior(clipBehavior);
}

ViewportElement::~ViewportElement() = default;

void ViewportElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  const ViewList& views = static_cast<const Viewport&>(view()).slivers;
  // A child's slot is its index in the view list. Views for which updateChild returns null are
  // skipped, so children_ can be shorter than that list.
  for (size_t i = 0; i < views.size(); ++i)
    if (auto child = updateChild(nullptr, views[i], int(i))) children_.push_back(std::move(child));
  syncOrder();
}

void ViewportElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  children_ = updateChildren(std::move(children_), static_cast<const Viewport&>(view()).slivers);
  syncOrder();
}

// Rebuilds the whole order from children_, passing over holes and children whose render object is
// null or not a RenderSliver. It has to run after children_ is replaced, since it reads nothing
// else.
void ViewportElement::syncOrder() {
  std::vector<RenderSliver*> order;
  for (const auto& child : children_)
    if (child)
      if (auto* sliver = dynamic_cast<RenderSliver*>(child->renderObject())) order.push_back(sliver);
  static_cast<RenderViewport&>(*renderObject()).setSliverOrder(order);
}

void ViewportElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  for (const auto& child : children_)
    if (child) visitor(*child);
}

std::unique_ptr<Element> ViewportElement::forgetChild(Element& child) {
  // Because of the hole, other loops over children_ test for null before using an entry.
  for (auto& c : children_)
    if (c.get() == &child) return std::move(c);  // leaves a hole that the next update drops
  return nullptr;
}

void ViewportElement::insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) {
  auto* sliver = dynamic_cast<RenderSliver*>(child.get());
  if (!sliver) return;
  // Ownership is released only after the cast succeeds. With another kind of render object the
  // method returns early and the caller's pointer still owns it.
  child.release();
  static_cast<RenderViewport&>(*renderObject()).insert(std::unique_ptr<RenderSliver>(sliver), slot);
}

std::unique_ptr<RenderObject> ViewportElement::removeRenderObjectChild(RenderObject& child) {
  auto* sliver = dynamic_cast<RenderSliver*>(&child);
  if (!sliver) return nullptr;
  return static_cast<RenderViewport&>(*renderObject()).remove(*sliver);
}

std::unique_ptr<Element> SliverToBoxAdapter::createElement() const {
  return std::make_unique<SliverToBoxAdapterElement>(self());
}

std::unique_ptr<RenderObject> SliverToBoxAdapter::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverToBoxAdapter>();
}

SliverToBoxAdapterElement::~SliverToBoxAdapterElement() = default;

void SliverToBoxAdapterElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  child_ = updateChild(nullptr, static_cast<const SliverToBoxAdapter&>(view()).child, 0);
}

void SliverToBoxAdapterElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  // The old element is moved in and the result stored back, so child_ is null afterwards if
  // updateChild returns null.
  child_ = updateChild(std::move(child_), static_cast<const SliverToBoxAdapter&>(view()).child, 0);
}

void SliverToBoxAdapterElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (child_) visitor(*child_);
}

std::unique_ptr<Element> SliverToBoxAdapterElement::forgetChild(Element& child) {
  if (child_.get() != &child) return nullptr;
  // Moving out leaves child_ null, which visitChildren allows for and the next update passes on as
  // having no old child.
  return std::move(child_);
}

void SliverToBoxAdapterElement::insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int) {
  auto* box = dynamic_cast<RenderBox*>(child.get());
  if (!box) return;
  child.release();
  static_cast<RenderSliverToBoxAdapter&>(*renderObject()).setChild(std::unique_ptr<RenderBox>(box));
}

std::unique_ptr<RenderObject> SliverToBoxAdapterElement::removeRenderObjectChild(RenderObject& child) {
  auto& adapter = static_cast<RenderSliverToBoxAdapter&>(*renderObject());
  // A render object that is not the current child gets null back, and the current child stays in
  // place.
  if (adapter.child() != &child) return nullptr;
  return adapter.setChild(nullptr);
}

}  // namespace quillon
