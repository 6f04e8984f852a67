#pragma once

#include <functional>
#include <memory>

#include "quillon/gestures/mouse_cursor.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_pointer_listener.h"

namespace quillon {

// A region that hears a mouse enter, move over and leave it, and sets the cursor while over it.
class RenderMouseRegion : public RenderProxyBox {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  Handler onEnter, onHover, onExit;
  SystemMouseCursor cursor = SystemMouseCursor::defer;
  // An opaque region hides the regions behind it (not its ancestors) from the mouse.
  bool opaque = true;
  HitTestBehavior behavior = HitTestBehavior::opaque;

  bool hitTest(HitTestResult& result, Offset position) override;
  // Expires with the region, so that a tracker holding on to it can tell it is gone.
  std::weak_ptr<const bool> lifetime() const { return alive_; }
  std::string debugName() const override { return "RenderMouseRegion"; }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace quillon
