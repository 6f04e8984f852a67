#pragma once

// The element of a view that builds its one child during layout, from the constraints its parent
// gives: the box builder and the sliver builder differ only in their constraints and render objects.

#include <functional>
#include <memory>
#include <optional>

#include "quillon/views/render_object_view.h"

namespace quillon {

// `CallbackRender` runs a callback with its constraints during layout and holds one `ChildRender`;
// `BuilderView` carries `builder(context, constraints)`.
template <class Constraints, class CallbackRender, class ChildRender, class BuilderView>
class ConstraintsBuilderElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;

  void mount(Element* parent, int slot) override {
    RenderObjectElement::mount(parent, slot);
    render().setCallback([this](const Constraints& c) { rebuildWithConstraints(c); });
  }
  void update(const ViewRef& newView) override {
    RenderObjectElement::update(newView);
    needsBuild_ = true;
    render().markNeedsBuild();
  }
  void unmount() override {
    if (auto* callback = dynamic_cast<CallbackRender*>(renderObject())) callback->setCallback({});
    RenderObjectElement::unmount();
  }
  void visitChildren(const std::function<void(Element&)>& visitor) const override {
    if (child_) visitor(*child_);
  }
  std::unique_ptr<Element> forgetChild(Element& child) override {
    if (child_.get() != &child) return nullptr;
    return std::move(child_);
  }
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int) override {
    auto* typed = dynamic_cast<ChildRender*>(child.get());
    if (!typed) return;
    child.release();
    render().setChild(std::unique_ptr<ChildRender>(typed));
  }
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override {
    if (render().child() != &child) return nullptr;
    return render().setChild(nullptr);
  }

 protected:
  void performRebuild() override {
    // Building waits for layout, where the constraints are known.
    needsBuild_ = true;
    render().markNeedsBuild();
  }

 private:
  CallbackRender& render() const { return *static_cast<CallbackRender*>(renderObject()); }
  void rebuildWithConstraints(const Constraints& constraints) {
    if (!needsBuild_ && lastConstraints_ == constraints) return;
    needsBuild_ = false;
    lastConstraints_ = constraints;
    auto build = [&] {
      ViewRef built = static_cast<const BuilderView&>(view()).builder(*this, constraints);
      child_ = updateChild(std::move(child_), built, 0);
    };
    if (owner())
      owner()->buildScope(this, build);
    else
      build();
  }

  std::unique_ptr<Element> child_;
  std::optional<Constraints> lastConstraints_;
  bool needsBuild_ = true;
};

}  // namespace quillon
