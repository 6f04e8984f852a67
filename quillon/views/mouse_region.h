#pragma once

#include "quillon/rendering/render_mouse_region.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Hears the mouse enter, hover over and leave its child, and sets the cursor over it.
class MouseRegion : public SingleChildRenderObjectView {
 public:
  using Handler = RenderMouseRegion::Handler;
  explicit MouseRegion(ViewRef child = nullptr, KeyRef key = nullptr) : SingleChildRenderObjectView(std::move(child), std::move(key)) {}
  Handler onEnter, onHover, onExit;
  SystemMouseCursor cursor = SystemMouseCursor::defer;
  bool opaque = true;
  HitTestBehavior behavior = HitTestBehavior::opaque;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
