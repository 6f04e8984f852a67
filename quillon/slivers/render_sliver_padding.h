#pragma once

#include "quillon/foundation/edge_insets.h"
#include "quillon/rendering/render_child_host.h"
#include "quillon/rendering/sliver.h"

namespace quillon {

// Empty space around a sliver child: before and after it along the axis, and at both sides
// across it. Subclasses may compute the padding at each layout from the constraints.
class RenderSliverPadding : public RenderSliver, public RenderChildHost {
 public:
  void acceptChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> releaseChild(RenderObject& child) override;
  explicit RenderSliverPadding(EdgeInsets padding = {}) : padding_(sanitize(padding)) {}
  ~RenderSliverPadding() override;
  const EdgeInsets& padding() const { return padding_; }
  void setPadding(EdgeInsets padding);
  RenderSliver* child() const { return child_.get(); }
  std::unique_ptr<RenderSliver> setChild(std::unique_ptr<RenderSliver> child);
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSliverPadding"; }
  // The padding the last layout used.
  const EdgeInsets& lastResolvedPadding() const { return resolved_; }

 protected:
  // The padding for these constraints; the set padding unless a subclass says otherwise.
  virtual EdgeInsets resolvedPadding(const SliverConstraints& constraints) const;
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;
  // Negative or not-a-number sides count as none.
  static EdgeInsets sanitize(EdgeInsets padding);

 private:
  EdgeInsets padding_;
  EdgeInsets resolved_;
  std::unique_ptr<RenderSliver> child_;
};

}  // namespace quillon
