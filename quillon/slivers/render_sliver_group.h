#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "quillon/rendering/render_child_host.h"
#include "quillon/rendering/sliver.h"

namespace quillon {

// A sliver of sliver children. Earlier children paint over later ones, as a header pinned at
// the leading edge must stay above the content that scrolls under it.
class RenderSliverGroup : public RenderSliver, public RenderChildHost {
 public:
  ~RenderSliverGroup() override;
  int childCount() const { return int(children_.size()); }
  RenderSliver* childAt(int index) const { return children_[size_t(index)].get(); }
  RenderSliver& insert(std::unique_ptr<RenderSliver> child, int index = -1);
  std::unique_ptr<RenderSliver> remove(RenderSliver& child);

  void acceptChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> releaseChild(RenderObject& child) override;
  void orderChildren(const std::vector<RenderObject*>& order) override;
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;
  const std::vector<std::unique_ptr<RenderSliver>>& children() const { return children_; }

 private:
  std::vector<std::unique_ptr<RenderSliver>> children_;
};

// Its children one after another along the scroll axis, as one sliver.
class RenderSliverMainAxisGroup : public RenderSliverGroup {
 public:
  std::string debugName() const override { return "RenderSliverMainAxisGroup"; }

 protected:
  void performLayout() override;
};

// How a child of a cross-axis group shares the cross axis: a flex share of what the
// constrained children leave, or (flex 0) at most a fixed extent.
struct SliverCrossAxisShare {
  int flex = 1;
  double maxExtent = 0;
  bool operator==(const SliverCrossAxisShare&) const = default;
};

// Its children side by side across the scroll axis, each scrolling with the others.
class RenderSliverCrossAxisGroup : public RenderSliverGroup {
 public:
  // One share per child in order; a child without one takes flex 1.
  void setShares(std::vector<SliverCrossAxisShare> shares);
  // The cross-axis extent each child got at the last layout.
  std::vector<double> childCrossAxisExtents() const { return extents_; }
  std::string debugName() const override { return "RenderSliverCrossAxisGroup"; }

 protected:
  void performLayout() override;

 private:
  SliverCrossAxisShare shareOf(size_t index) const;
  std::vector<SliverCrossAxisShare> shares_;
  std::vector<double> extents_;
};

}  // namespace quillon
