#include "quillon/views/layout_builder.h"

#include "quillon/rendering/render_repaint_boundary.h"

namespace quillon {

std::unique_ptr<Element> LayoutBuilder::createElement() const { return std::make_unique<LayoutBuilderElement>(self()); }

std::unique_ptr<RenderObject> LayoutBuilder::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderLayoutCallbackBox>();
}

LayoutBuilderElement::~LayoutBuilderElement() = default;

void LayoutBuilderElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  static_cast<RenderLayoutCallbackBox*>(renderObject())->setCallback(
      [this](const BoxConstraints& c) { rebuildWithConstraints(c); });
}

void LayoutBuilderElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  needsBuild_ = true;
  static_cast<RenderLayoutCallbackBox*>(renderObject())->markNeedsBuild();
}

void LayoutBuilderElement::performRebuild() {
  // Building waits for layout, where the constraints are known.
  needsBuild_ = true;
  static_cast<RenderLayoutCallbackBox*>(renderObject())->markNeedsBuild();
}

void LayoutBuilderElement::unmount() {
  if (auto* box = dynamic_cast<RenderLayoutCallbackBox*>(renderObject())) box->setCallback({});
  RenderObjectElement::unmount();
}

void LayoutBuilderElement::rebuildWithConstraints(const BoxConstraints& constraints) {
  if (!needsBuild_ && lastConstraints_ == constraints) return;
  needsBuild_ = false;
  lastConstraints_ = constraints;
  auto build = [&] {
    ViewRef built = static_cast<const LayoutBuilder&>(view()).builder(*this, constraints);
    child_ = updateChild(std::move(child_), built, 0);
  };
  if (owner())
    owner()->buildScope(this, build);
  else
    build();
}

void LayoutBuilderElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (child_) visitor(*child_);
}

std::unique_ptr<Element> LayoutBuilderElement::forgetChild(Element& child) {
  if (child_.get() != &child) return nullptr;
  return std::move(child_);
}

void LayoutBuilderElement::insertRenderObjectChild(std::unique_ptr<RenderObject> child, int) {
  auto* box = dynamic_cast<RenderBox*>(child.get());
  if (!box) return;
  child.release();
  static_cast<RenderLayoutCallbackBox*>(renderObject())->setChild(std::unique_ptr<RenderBox>(box));
}

std::unique_ptr<RenderObject> LayoutBuilderElement::removeRenderObjectChild(RenderObject& child) {
  auto* proxy = static_cast<RenderLayoutCallbackBox*>(renderObject());
  if (proxy->child() != &child) return nullptr;
  return proxy->setChild(nullptr);
}

}  // namespace quillon
