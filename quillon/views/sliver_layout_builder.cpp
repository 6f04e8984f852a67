#include "quillon/views/sliver_layout_builder.h"

namespace quillon {

std::unique_ptr<RenderSliver> RenderSliverLayoutCallback::setChild(std::unique_ptr<RenderSliver> child) {
  auto old = std::move(child_);
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  markNeedsLayout();
  return old;
}

void RenderSliverLayoutCallback::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  if (child_) visitor(*child_);
}

void RenderSliverLayoutCallback::performLayout() {
  const SliverConstraints c = constraints();
  if (callback_) invokeLayoutCallback([&] { callback_(c); });
  if (!child_) {
    setGeometry({});
    return;
  }
  child_->layout(c, ParentUsesSize::yes);
  setGeometry(child_->geometry());
}

void RenderSliverLayoutCallback::paint(PaintingContext& context, Offset offset) {
  if (child_ && child_->geometry().visible) context.paintChild(*child_, offset + paintOffsetOf(*child_));
}

bool RenderSliverLayoutCallback::hitTestChildren(HitTestResult& result, double main, double cross) {
  return child_ && child_->geometry().visible && child_->hitTest(result, main, cross);
}

std::unique_ptr<Element> SliverLayoutBuilder::createElement() const {
  return std::make_unique<SliverLayoutBuilderElement>(self());
}

std::unique_ptr<RenderObject> SliverLayoutBuilder::createRenderObject(BuildContext&) const {
  return std::make_unique<RenderSliverLayoutCallback>();
}

SliverLayoutBuilderElement::~SliverLayoutBuilderElement() = default;

void SliverLayoutBuilderElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  box().setCallback([this](const SliverConstraints& c) { rebuildWithConstraints(c); });
}

void SliverLayoutBuilderElement::update(const ViewRef& newView) {
  RenderObjectElement::update(newView);
  needsBuild_ = true;
  box().markNeedsBuild();
}

void SliverLayoutBuilderElement::performRebuild() {
  // Building waits for layout, where the constraints are known.
  needsBuild_ = true;
  box().markNeedsBuild();
}

void SliverLayoutBuilderElement::unmount() {
  if (auto* sliver = dynamic_cast<RenderSliverLayoutCallback*>(renderObject())) sliver->setCallback({});
  RenderObjectElement::unmount();
}

void SliverLayoutBuilderElement::rebuildWithConstraints(const SliverConstraints& constraints) {
  if (!needsBuild_ && lastConstraints_ == constraints) return;
  needsBuild_ = false;
  lastConstraints_ = constraints;
  auto build = [&] {
    ViewRef built = static_cast<const SliverLayoutBuilder&>(view()).builder(*this, constraints);
    child_ = updateChild(std::move(child_), built, 0);
  };
  if (owner())
    owner()->buildScope(this, build);
  else
    build();
}

void SliverLayoutBuilderElement::visitChildren(const std::function<void(Element&)>& visitor) const {
  if (child_) visitor(*child_);
}

std::unique_ptr<Element> SliverLayoutBuilderElement::forgetChild(Element& child) {
  if (child_.get() != &child) return nullptr;
  return std::move(child_);
}

void SliverLayoutBuilderElement::insertRenderObjectChild(std::unique_ptr<RenderObject> child, int) {
  auto* sliver = dynamic_cast<RenderSliver*>(child.get());
  if (!sliver) return;
  child.release();
  box().setChild(std::unique_ptr<RenderSliver>(sliver));
}

std::unique_ptr<RenderObject> SliverLayoutBuilderElement::removeRenderObjectChild(RenderObject& child) {
  if (box().child() != &child) return nullptr;
  return box().setChild(nullptr);
}

}  // namespace quillon
