#pragma once

#include <map>
#include <memory>
#include <optional>

#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"
#include "quillon/scrolling/sliver_child_delegate.h"
#include "quillon/scrolling/sliver_grid.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// A sliver of lazily built box children; its element builds a child when layout asks for it.
class SliverMultiBoxAdaptorView : public RenderObjectView {
 public:
  explicit SliverMultiBoxAdaptorView(SliverChildBuilderDelegate delegate, KeyRef key = nullptr)
      : RenderObjectView(std::move(key)), delegate(std::move(delegate)) {}
  SliverChildBuilderDelegate delegate;
  std::unique_ptr<Element> createElement() const override;
};

// Children of any extent, one after another.
class SliverList : public SliverMultiBoxAdaptorView {
 public:
  using SliverMultiBoxAdaptorView::SliverMultiBoxAdaptorView;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

// Children of one extent along the axis.
class SliverFixedExtentList : public SliverMultiBoxAdaptorView {
 public:
  SliverFixedExtentList(SliverChildBuilderDelegate delegate, double itemExtent, KeyRef key = nullptr)
      : SliverMultiBoxAdaptorView(std::move(delegate), std::move(key)), itemExtent(itemExtent) {}
  double itemExtent;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Children each `viewportFraction` of the viewport long (pages).
class SliverFillViewport : public SliverMultiBoxAdaptorView {
 public:
  explicit SliverFillViewport(SliverChildBuilderDelegate delegate, double viewportFraction = 1.0,
                              KeyRef key = nullptr)
      : SliverMultiBoxAdaptorView(std::move(delegate), std::move(key)), viewportFraction(viewportFraction) {}
  double viewportFraction;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Children as tiles of a grid.
class SliverGrid : public SliverMultiBoxAdaptorView {
 public:
  SliverGrid(SliverChildBuilderDelegate delegate, std::shared_ptr<const SliverGridDelegate> gridDelegate,
             KeyRef key = nullptr)
      : SliverMultiBoxAdaptorView(std::move(delegate), std::move(key)),
        gridDelegate(std::move(gridDelegate)) {}
  std::shared_ptr<const SliverGridDelegate> gridDelegate;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Keeps the elements of the children its sliver's layout asked for, by index.
class SliverMultiBoxAdaptorElement : public RenderObjectElement, public RenderSliverBoxChildManager {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~SliverMultiBoxAdaptorElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void unmount() override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;

  bool createChild(int index) override;
  void removeChild(int index) override;
  std::optional<int> childCount() const override;
  // How many child elements exist now.
  int builtChildCount() const { return int(children_.size()); }

 protected:
  void performRebuild() override;

 private:
  const SliverChildBuilderDelegate& delegate() const {
    return static_cast<const SliverMultiBoxAdaptorView&>(view()).delegate;
  }
  RenderSliverMultiBoxAdaptor& adaptor() const {
    return static_cast<RenderSliverMultiBoxAdaptor&>(*renderObject());
  }
  void inBuildScope(const std::function<void()>& work);
  void rebuildChildren();
  // Moves the built children whose keys the delegate now finds at other indices.
  void moveKeyedChildren();
  // Keeps the child that left the view; the oldest kept ones go when more are kept than shown.
  void keepLeftChild(int index, std::unique_ptr<Element> child);
  // The kept child of `index` made active again when it can show `view`; null otherwise.
  std::unique_ptr<Element> takeKeptChild(int index, const View& view);
  void dropOldestKept(std::size_t keeping);
  std::map<int, std::unique_ptr<Element>> children_;
  // Children that left the view, in the order they left, inactive and out of the render tree.
  std::vector<std::pair<int, std::unique_ptr<Element>>> kept_;
  std::size_t mostShown_ = 0;
};

}  // namespace quillon
