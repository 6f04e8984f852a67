#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "quillon/rendering/sliver.h"

namespace quillon {

// Where a lazily built child sits: its index, and its offset along and across the axis.
struct SliverMultiBoxAdaptorParentData : SliverPhysicalParentData {
  int index = 0;
  double layoutOffset = 0;
  double crossAxisOffset = 0;
};

// What builds the children of a lazy sliver, one index at a time, during the sliver's layout.
class RenderSliverBoxChildManager {
 public:
  virtual ~RenderSliverBoxChildManager() = default;
  // Builds the child at `index`; its box arrives through insertChild. False when there is none.
  virtual bool createChild(int index) = 0;
  virtual void removeChild(int index) = 0;
  // Number of children, when it is known.
  virtual std::optional<int> childCount() const = 0;
};

// A sliver whose box children exist only for the indices its layout needs.
class RenderSliverMultiBoxAdaptor : public RenderSliver {
 public:
  explicit RenderSliverMultiBoxAdaptor(RenderSliverBoxChildManager* childManager = nullptr)
      : childManager_(childManager) {}
  ~RenderSliverMultiBoxAdaptor() override;
  void setChildManager(RenderSliverBoxChildManager* manager) { childManager_ = manager; }

  // Children by index (ascending).
  const std::map<int, std::unique_ptr<RenderBox>>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  RenderBox* childAtIndex(int index) const;
  static int indexOf(const RenderBox& child);
  static double layoutOffsetOf(const RenderBox& child);
  // The scroll offset of a child's leading edge within this sliver.
  double childScrollOffset(const RenderBox& child) const { return layoutOffsetOf(child); }

  // Called by the child manager for a box it built and for one it drops.
  void insertChild(int index, std::unique_ptr<RenderBox> child);
  std::unique_ptr<RenderBox> removeChild(RenderBox& child);
  // Moves children to new indices (old → new), keeping their boxes and offsets; the new indices
  // must be free once the moving children left theirs.
  void moveChildren(const std::map<int, int>& moves);

  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  // Asks the manager for the child at `index` during layout; null when there is none.
  RenderBox* createChild(int index);
  // Drops the children whose index lies outside [first, last].
  void collectGarbage(int first, int last);
  // Drops the children at these indices.
  void dropChildren(const std::vector<int>& indices);
  void dropAllChildren();
  double mainExtentOf(const RenderBox& child) const;
  // Places a child's paint offset from its layout offset (and, in grids, its cross offset).
  void positionChild(RenderBox& child);
  static SliverMultiBoxAdaptorParentData& dataOf(const RenderBox& child);
  std::optional<int> managedChildCount() const;
  void setupParentData(RenderObject& child) override;
  bool hitTestChildren(HitTestResult& result, double mainAxisPosition, double crossAxisPosition) override;

 private:
  RenderSliverBoxChildManager* childManager_;
  std::map<int, std::unique_ptr<RenderBox>> children_;
};

// A lazy list of children of any extent along the axis, measured as they are laid out. Children
// not built yet are estimated from the average of those that are.
class RenderSliverLazyList : public RenderSliverMultiBoxAdaptor {
 public:
  using RenderSliverMultiBoxAdaptor::RenderSliverMultiBoxAdaptor;
  std::string debugName() const override { return "RenderSliverLazyList"; }
  // While set, every child is built and laid out, in and out of view (for a reader of the whole
  // tree); cleared, the children far from the viewport go again at the next layout.
  void setLaysOutEveryChild(bool every);

  // Children [first, first + count) laid out one after another from `offset`, as a reader of the
  // whole tree takes them a part at a time: the children built before stay, where they were, and
  // the geometry stays as it was, so the viewport sees no change.
  struct Part {
    int first = 0;
    int count = 0;
    double offset = 0;
  };
  // Lays out that part at the next layout; none goes back to the children near the viewport,
  // those kept at their old offsets.
  void setLaysOutPart(std::optional<Part> part);
  // The offset after the last child of the part laid out; none past the last child.
  double partEnd() const { return partEnd_; }
  bool partReachedEnd() const { return partReachedEnd_; }

 protected:
  void performLayout() override;

 private:
  // The mean extent of the built children along the axis, 0 without any.
  double averageExtent() const;
  // A jump far from the children built starts again at the child estimated to be there (the
  // first one at the very start) instead of building every child on the way.
  void restartFarFromBuilt(double scrollOffset, std::optional<int> count);
  void layOutPart(const Part& part, std::optional<int> count);
  bool everyChild_ = false;
  std::optional<Part> part_;
  // The geometry and the children's offsets from before the parts, put back after them.
  SliverGeometry geometryBeforeParts_;
  std::map<int, double> offsetsBeforeParts_;
  double partEnd_ = 0;
  bool partReachedEnd_ = false;
};

// A lazy list whose children all have one extent along the axis: `itemExtent`, or, with a
// viewport fraction, that share of the viewport (pages).
class RenderSliverFixedExtentList : public RenderSliverMultiBoxAdaptor {
 public:
  explicit RenderSliverFixedExtentList(double itemExtent, RenderSliverBoxChildManager* manager = nullptr)
      : RenderSliverMultiBoxAdaptor(manager), itemExtent_(itemExtent) {}
  double itemExtent() const;
  void setItemExtent(double extent);
  // When set, the extent is this share of the viewport's main axis instead.
  void setViewportFraction(std::optional<double> fraction);
  std::string debugName() const override { return "RenderSliverFixedExtentList"; }

 protected:
  void performLayout() override;

 private:
  double itemExtent_;
  std::optional<double> viewportFraction_;
};

}  // namespace quillon
