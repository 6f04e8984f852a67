#pragma once

#include <functional>

#include "quillon/rendering/box_constraints.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Builds its child during layout, from the constraints its parent gives.
class LayoutBuilder : public RenderObjectView {
 public:
  using BuildFunction = std::function<ViewRef(BuildContext&, const BoxConstraints&)>;
  explicit LayoutBuilder(BuildFunction builder, KeyRef key = nullptr) : RenderObjectView(std::move(key)), builder(std::move(builder)) {}
  BuildFunction builder;
  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

class LayoutBuilderElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~LayoutBuilderElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void unmount() override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<RenderObject> child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;

 protected:
  void performRebuild() override;

 private:
  void rebuildWithConstraints(const BoxConstraints& constraints);
  std::unique_ptr<Element> child_;
  std::optional<BoxConstraints> lastConstraints_;
  bool needsBuild_ = true;
};

}  // namespace quillon
