#pragma once

#include "quillon/foundation/geometry.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/transitions/animation.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Moves its child by a fraction of the child's size, without changing its layout.
class FractionalTranslation : public SingleChildRenderObjectView {
 public:
  FractionalTranslation(Offset translation, ViewRef child, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), translation(translation) {}
  Offset translation;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Moves its child by the animation's offset, in fractions of the child's width and height.
class SlideTransition : public AnimatedView {
 public:
  SlideTransition(AnimationRef<Offset> position, ViewRef child, KeyRef key = nullptr)
      : AnimatedView(position, std::move(key)), position(std::move(position)), child(std::move(child)) {}
  AnimationRef<Offset> position;
  ViewRef child;
  ViewRef build(BuildContext& context) const override;
};

}  // namespace quillon
