/*
 * Declares a scrolling viewport over a list of slivers and an adapter that lets a single box take
 * part in that list. Each view describes the configuration, while its element owns the child
 * elements and connects their render objects to the view's own. The viewport takes RenderSliver
 * children and the adapter takes a RenderBox, so a plain box reaches a viewport by being wrapped
 * in the adapter.
 */
#pragma once

#include <memory>
#include <vector>

#include "quillon/rendering/sliver.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Shows slivers scrolled by an offset (usually a scroll position).
class Viewport : public RenderObjectView {
 public:
  // Distance before and after the visible region in which children are built in advance.
  static constexpr double kDefaultCacheExtent = 250.0;
  Viewport(AxisDirection axisDirection, std::shared_ptr<ViewportOffset> offset, ViewList slivers, KeyRef key = nullptr)
      : RenderObjectView(std::move(key)),
        axisDirection(axisDirection),
        offset(std::move(offset)),
        slivers(std::move(slivers)) {}
  AxisDirection axisDirection;
  // Shared ownership lets a replacement view carry the same offset object on, so the scroll state
  // need not start again.
  std::shared_ptr<ViewportOffset> offset;
  // List order is display order: the elements built from it are passed to the render object in
  // this sequence.
  ViewList slivers;
  // The fields from here on are not constructor arguments; they keep these defaults unless
  // assigned on the view.
  double cacheExtent = kDefaultCacheExtent;
  bool shrinkWrap = false;
  Clip clipBehavior = Clip::hardEdge;

  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

class ViewportElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~ViewportElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  // Gives up ownership of a direct child without unmounting it here; returns null when the element
  // is not one of its children.
  std::unique_ptr<Element> forgetChild(Element& child) override;
  // Takes ownership out of the given pointer only when it holds a RenderSliver.
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;

 private:
  // Call after changing children_, so that the render object's order matches the elements.
  void syncOrder();
  // In view order; an entry is null after forgetChild until the next update.
  std::vector<std::unique_ptr<Element>> children_;
};

// One box in a viewport, scrolled with the slivers around it.
class SliverToBoxAdapter : public RenderObjectView {
 public:
  explicit SliverToBoxAdapter(ViewRef child, KeyRef key = nullptr) : RenderObjectView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

// Owns at most one child element, always in slot 0, and accepts only a RenderBox as its render
// object.
class SliverToBoxAdapterElement : public RenderObjectElement {
 public:
  using RenderObjectElement::RenderObjectElement;
  ~SliverToBoxAdapterElement() override;
  void mount(Element* parent, int slot) override;
  void update(const ViewRef& newView) override;
  void visitChildren(const std::function<void(Element&)>& visitor) const override;
  std::unique_ptr<Element> forgetChild(Element& child) override;
  void insertRenderObjectChild(std::unique_ptr<RenderObject>& child, int slot) override;
  std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child) override;

 private:
  // Null when updateChild gave no element or forgetChild moved it away.
  std::unique_ptr<Element> child_;
};

}  // namespace quillon
