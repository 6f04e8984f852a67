#pragma once

#include <memory>
#include <optional>

#include "quillon/foundation/edge_insets.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/scrolling/sliver_child_delegate.h"
#include "quillon/scrolling/sliver_grid.h"
#include "quillon/scrolling/viewport.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A scrollable viewport of slivers; subclasses say which slivers.
class ScrollView : public StatelessView {
 public:
  using StatelessView::StatelessView;
  Axis scrollDirection = Axis::vertical;
  // Offset 0 shows the end of the content: it runs up (or to the left) from the viewport's end.
  bool reverse = false;
  std::shared_ptr<ScrollController> controller;
  ScrollPhysics::Ref physics;
  double cacheExtent = Viewport::kDefaultCacheExtent;
  // As long as the content along the axis, up to the space there is.
  bool shrinkWrap = false;
  Clip clipBehavior = Clip::hardEdge;
  // Space around the content, inside the scrolling area.
  std::optional<EdgeInsets> padding;
  bool dismissKeyboardOnDrag = false;

  virtual ViewList buildSlivers(BuildContext& context) const = 0;
  ViewRef build(BuildContext& context) const override;
};

// The slivers it is given.
class CustomScrollView : public ScrollView {
 public:
  explicit CustomScrollView(ViewList slivers, KeyRef key = nullptr)
      : ScrollView(std::move(key)), slivers(std::move(slivers)) {}
  ViewList slivers;
  ViewList buildSlivers(BuildContext&) const override { return slivers; }
};

// A lazily built list: only the items in and near the viewport exist.
class ListView : public ScrollView {
 public:
  explicit ListView(SliverChildBuilderDelegate delegate, KeyRef key = nullptr)
      : ScrollView(std::move(key)), delegate(std::move(delegate)) {}
  static std::shared_ptr<ListView> builder(IndexedViewBuilder itemBuilder, std::optional<int> itemCount,
                                           ChildIndexFinder findChildIndex = nullptr) {
    return std::make_shared<ListView>(
        SliverChildBuilderDelegate{std::move(itemBuilder), itemCount, std::move(findChildIndex)});
  }
  SliverChildBuilderDelegate delegate;
  // When every item has this extent, offsets are computed instead of measured.
  std::optional<double> itemExtent;
  ViewList buildSlivers(BuildContext& context) const override;
};

// A lazily built grid.
class GridView : public ScrollView {
 public:
  GridView(SliverChildBuilderDelegate delegate, std::shared_ptr<const SliverGridDelegate> gridDelegate,
           KeyRef key = nullptr)
      : ScrollView(std::move(key)), delegate(std::move(delegate)), gridDelegate(std::move(gridDelegate)) {}
  SliverChildBuilderDelegate delegate;
  std::shared_ptr<const SliverGridDelegate> gridDelegate;
  ViewList buildSlivers(BuildContext& context) const override;
};

}  // namespace quillon
