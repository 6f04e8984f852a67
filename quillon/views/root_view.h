/*
 * Declares the root view and its element, which differs from the single-child element in placing
 * its child directly in a RenderView.
 */
#pragma once

#include "quillon/rendering/render_view.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// The top of a view's tree: its element owns the view's RenderView.
class RootView : public RenderObjectView {
 public:
  RootView(ViewConfiguration configuration, ViewRef child)
      : configuration(configuration), child(std::move(child)) {}
  ViewConfiguration configuration;
  // Public here, unlike in SingleChildRenderObjectView, and read by RootElement on mount and on
  // each update.
  ViewRef child;
  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class RootElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~RootElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;
  // Valid only after mount, as there is no render object before it. The cast relies on RootView
  // creating nothing but a RenderView.
  RenderView& renderView() const { return static_cast<RenderView&>(*renderObject()); }

 private:
  std::unique_ptr<Element> child_;
};

}  // namespace quillon
