/*
 * Provides a scrolling box for a single child in layers: a view to put in a tree, a lower view
 * that carries a viewport offset, and the render object that lays out and paints. The offset is
 * shared between the scrollable that moves it and the render object that listens to it.
 */
#pragma once

#include <memory>
#include <optional>

#include "quillon/foundation/edge_insets.h"

#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/sliver.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// A box that shows one child, unbounded along the axis, scrolled by an offset. A scroll only
// moves the child's paint offset: no layout.
class RenderSingleChildViewport : public RenderProxyBox {
 public:
  // The offset must not be null: attach, layout and offset() dereference it without a check.
  RenderSingleChildViewport(Axis axis, std::shared_ptr<ViewportOffset> offset, Clip clip = Clip::hardEdge);
  ~RenderSingleChildViewport() override;
  Axis axis() const { return axis_; }
  const ViewportOffset& offset() const { return *offset_; }
  void setAxis(Axis axis);
  void setOffset(std::shared_ptr<ViewportOffset> offset);
  void setClipBehavior(Clip clip);
  // Offset 0 shows the child's end.
  void setReverse(bool reverse);
  void attach(PipelineOwner& owner) override;
  void detach() override;
  void paint(PaintingContext& context, Offset offset) override;
  std::string debugName() const override { return "RenderSingleChildViewport"; }

 protected:
  void performLayout() override;

 private:
  void placeChild();
  Axis axis_;
  std::shared_ptr<ViewportOffset> offset_;
  // Active from attach to detach; setOffset reads this to decide whether to subscribe to a new
  // offset.
  ListenerHandle listener_;
  Clip clip_;
  // Not a constructor argument, so createRenderObject sets it separately.
  bool reverse_ = false;
};

// Carries the settings to the render object. It takes any ViewportOffset and does no scrolling of
// its own; SingleChildScrollView gives it the position of a Scrollable.
class SingleChildViewport : public SingleChildRenderObjectView {
 public:
  SingleChildViewport(Axis axis, std::shared_ptr<ViewportOffset> offset, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), axis(axis), offset(std::move(offset)) {}
  Axis axis;
  std::shared_ptr<ViewportOffset> offset;
  Clip clipBehavior = Clip::hardEdge;
  bool reverse = false;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// One child that scrolls when it is longer than the space along the axis.
class SingleChildScrollView : public StatelessView {
 public:
  explicit SingleChildScrollView(ViewRef child, KeyRef key = nullptr) : StatelessView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  Axis scrollDirection = Axis::vertical;
  // The controller and the physics go to the Scrollable as they are, null included.
  std::shared_ptr<ScrollController> controller;
  ScrollPhysics::Ref physics;
  Clip clipBehavior = Clip::hardEdge;
  // Flips both the placing of the child and the axis direction given to the Scrollable.
  bool reverse = false;
  std::optional<EdgeInsets> padding;
  bool dismissKeyboardOnDrag = false;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
