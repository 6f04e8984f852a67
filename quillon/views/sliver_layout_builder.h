#pragma once

#include <functional>
#include <optional>

#include "quillon/rendering/sliver.h"
#include "quillon/views/constraints_builder_element.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// A sliver that runs a callback with its constraints during its layout, before laying out its
// one sliver child with the same constraints and taking the child's geometry.
class RenderSliverLayoutCallback : public RenderSliver {
 public:
  using Callback = std::function<void(const SliverConstraints&)>;
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // The callback runs at the next layout even when the constraints stay the same.
  void markNeedsBuild() { markNeedsLayout(); }
  RenderSliver* child() const { return child_.get(); }
  std::unique_ptr<RenderSliver> setChild(std::unique_ptr<RenderSliver> child);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverLayoutCallback"; }

 protected:
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  Callback callback_;
  std::unique_ptr<RenderSliver> child_;
};

// Builds its sliver child during layout, from the sliver constraints its viewport gives.
class SliverLayoutBuilder : public RenderObjectView {
 public:
  using BuildFunction = std::function<ViewRef(BuildContext&, const SliverConstraints&)>;
  explicit SliverLayoutBuilder(BuildFunction builder, KeyRef key = nullptr)
      : RenderObjectView(std::move(key)), builder(std::move(builder)) {}
  BuildFunction builder;
  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

using SliverLayoutBuilderElement =
    ConstraintsBuilderElement<SliverConstraints, RenderSliverLayoutCallback, RenderSliver, SliverLayoutBuilder>;

}  // namespace quillon
