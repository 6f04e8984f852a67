/*
 * Builds the top of a tree around a RenderView and connects one child subtree to it. Mounting
 * creates the RenderView before the child, so the child's box has somewhere to go; updates
 * likewise pass on the configuration first. The RenderView accepts boxes only, and any other kind
 * of render object stays with its element.
 */
#include "quillon/views/root_view.h"

namespace quillon {

std::unique_ptr<Element> RootView::createElement() const { return std::make_unique<RootElement>(self()); }

std::unique_ptr<RenderObject> RootView::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderView>(configuration);
}

void RootView::updateRenderObject(BuildContext&, RenderObject& r) const {
  static_cast<RenderView&>(r).setConfiguration(configuration);
}

RootElement::~RootElement() {
  // Children go first: their render objects belong to the RenderView.
  if (child_) child_->unmountSubtree();
  child_.reset();
}

void RootElement::mount(Element* parent, int slot) {
  // Must come first: renderView() dereferences the render object that this call creates.
  RenderObjectElement::mount(parent, slot);
  child_ = updateChild(nullptr, static_cast<const RootView&>(view()).child, 0);
}

void RootElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  child_ = updateChild(std::move(child_), static_cast<const RootView&>(view()).child, 0);
}

void RootElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (child_) visitor(*child_);
}

std::unique_ptr<Element> RootElement::forgetChild(Element& child) {
  if (child_.get() != &child) return nullptr;
  return std::move(child_);
}

void RootElement::insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int) {
  auto* box = dynamic_cast<RenderBox*>(child.get());
  if (!box) return;
  child.release();
  renderView().setChild(std::unique_ptr<RenderBox>(box));
}

std::unique_ptr<RenderObject> RootElement::removeRenderObjectChild(RenderObject& child) {
  // Only the box now in place is given back; a request for another leaves the current child alone.
  if (renderView().child() != &child) return nullptr;
  return renderView().setChild(nullptr);
}

}  // namespace quillon
