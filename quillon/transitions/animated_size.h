/*
 * Configures a box that follows its child's size; the running animation lives in the render
 * object, so the view needs no State and can be replaced while the box moves.
 */
#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Animates its own size to its child's whenever the child's size changes.
class AnimatedSize : public SingleChildRenderObjectView {
 public:
  explicit AnimatedSize(ViewRef child, KeyRef key = nullptr) : SingleChildRenderObjectView(std::move(child), std::move(key)) {}
  FrameDuration duration = kDefaultImplicitDuration;
  CurveRef curve = curveRef(CurveKind::linear);
  Alignment alignment = Alignment::center();
  // Matters while the child is larger than the animated box.
  Clip clipBehavior = Clip::hardEdge;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
