#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "quillon/gestures/mouse_cursor.h"
#include "quillon/gestures/pointer_event.h"
#include "quillon/rendering/render_object.h"

namespace quillon {

class RenderMouseRegion;

// Keeps, per mouse device, the regions under it: enter and exit as they change, hover while
// over them, and the cursor the innermost deciding region asks for.
class MouseTracker {
 public:
  // `path` is the hit test at the event's position, deepest first.
  void update(const PointerEvent& event, const std::vector<HitTestEntry>& path);
  SystemMouseCursor cursor(int device) const;
  std::function<void(int device, SystemMouseCursor cursor)> onCursorChanged;

 private:
  struct Annotation {
    RenderMouseRegion* region;
    std::weak_ptr<const bool> lifetime;  // a region gone away is dropped without an exit
    Matrix4 transform;
  };
  std::map<int, std::vector<Annotation>> regions_;
  std::map<int, SystemMouseCursor> cursors_;
};

}  // namespace quillon
