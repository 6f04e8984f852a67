#pragma once

#include <memory>

#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"

namespace quillon {

// Where one grid tile sits: its line's scroll offset and its place across the axis.
struct SliverGridGeometry {
  double scrollOffset = 0;
  double crossAxisOffset = 0;
  double mainAxisExtent = 0;
  double crossAxisExtent = 0;
  bool operator==(const SliverGridGeometry&) const = default;
};

// Tiles of one size in lines of `crossAxisCount`.
struct SliverGridLayout {
  int crossAxisCount = 1;
  double mainAxisStride = 0;
  double crossAxisStride = 0;
  double childMainAxisExtent = 0;
  double childCrossAxisExtent = 0;

  int minChildIndexForScrollOffset(double scrollOffset) const;
  int maxChildIndexForScrollOffset(double scrollOffset) const;
  SliverGridGeometry geometryForChildIndex(int index) const;
  double computeMaxScrollOffset(int childCount) const;
  bool operator==(const SliverGridLayout&) const = default;
};

// Decides the tile layout of a grid from the space the viewport gives it.
class SliverGridDelegate {
 public:
  virtual ~SliverGridDelegate() = default;
  virtual SliverGridLayout getLayout(const SliverConstraints& constraints) const = 0;
};

// A fixed number of tiles across the axis.
class SliverGridDelegateWithFixedCrossAxisCount : public SliverGridDelegate {
 public:
  explicit SliverGridDelegateWithFixedCrossAxisCount(int crossAxisCount) : crossAxisCount(crossAxisCount) {}
  int crossAxisCount;
  double mainAxisSpacing = 0;
  double crossAxisSpacing = 0;
  // Cross extent ÷ main extent of a tile, unless `mainAxisExtent` fixes the latter.
  double childAspectRatio = 1.0;
  std::optional<double> mainAxisExtent;
  SliverGridLayout getLayout(const SliverConstraints& constraints) const override;
};

// As many tiles across as needed for none to be wider than `maxCrossAxisExtent`.
class SliverGridDelegateWithMaxCrossAxisExtent : public SliverGridDelegate {
 public:
  explicit SliverGridDelegateWithMaxCrossAxisExtent(double maxCrossAxisExtent) : maxCrossAxisExtent(maxCrossAxisExtent) {}
  double maxCrossAxisExtent;
  double mainAxisSpacing = 0;
  double crossAxisSpacing = 0;
  double childAspectRatio = 1.0;
  std::optional<double> mainAxisExtent;
  SliverGridLayout getLayout(const SliverConstraints& constraints) const override;
};

// A lazy grid: only the tiles of the lines in the cache region exist.
class RenderSliverGrid : public RenderSliverMultiBoxAdaptor {
 public:
  explicit RenderSliverGrid(std::shared_ptr<const SliverGridDelegate> delegate,
                            RenderSliverBoxChildManager* manager = nullptr)
      : RenderSliverMultiBoxAdaptor(manager), delegate_(std::move(delegate)) {}
  void setDelegate(std::shared_ptr<const SliverGridDelegate> delegate);
  std::string debugName() const override { return "RenderSliverGrid"; }

 protected:
  void performLayout() override;

 private:
  std::shared_ptr<const SliverGridDelegate> delegate_;
};

}  // namespace quillon
