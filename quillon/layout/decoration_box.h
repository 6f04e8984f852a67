/*
 * Declares a render object that paints a Decoration and the view that configures it. The view's
 * decoration and position are copied into the render object on creation and on each update, where
 * the setters compare them with the current values.
 */
#pragma once

#include "quillon/layout/decoration.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Paints a Decoration behind or in front of its child, in the reading direction it is given.
class RenderDecorationBox : public RenderProxyBox {
 public:
  RenderDecorationBox(DecorationRef decoration, DecorationPosition position, TextDirection direction,
                      std::unique_ptr<RenderBox> child = nullptr);
  // May be null: the box then paints just its child.
  void setDecoration(DecorationRef decoration);
  void setPosition(DecorationPosition position);
  void setTextDirection(TextDirection direction);
  const DecorationRef& decoration() const { return decoration_; }
  DecorationPosition position() const { return position_; }
  void paint(PaintingContext& context, Offset offset) override;
  bool hitTestSelf(Offset position) override;
  std::string debugName() const override { return "RenderDecorationBox"; }

 private:
  // Shared and const, so several boxes can hold the same decoration; to change the look, set
  // another one.
  DecorationRef decoration_;
  DecorationPosition position_;
  // Passed to the decoration at each paint and hit test, not resolved ahead of time.
  TextDirection direction_;
};

// Takes no direction argument, since it comes from the surrounding Directionality.
class DecorationBox : public SingleChildRenderObjectView {
 public:
  DecorationBox(DecorationRef decoration, ViewRef child = nullptr,
                DecorationPosition position = DecorationPosition::background, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        decoration(std::move(decoration)),
        position(position) {}
  DecorationRef decoration;
  DecorationPosition position;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

}  // namespace quillon
