/*
 * Declares a view that reports raw pointer events, with no recognition of gestures. Its handlers
 * are plain fields, set after construction and before the view is put to use, as GestureDetector
 * does.
 */
#pragma once

#include "quillon/rendering/render_pan_zoom_listener.h"
#include "quillon/rendering/render_pointer_listener.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// Calls back with the pointer events that hit its child (or itself when opaque).
class Listener : public SingleChildRenderObjectView {
 public:
  using Handler = RenderPointerListener::Handler;
  using PanZoomHandler = RenderPanZoomListener::PanZoomHandler;
  explicit Listener(ViewRef child = nullptr, KeyRef key = nullptr) : SingleChildRenderObjectView(std::move(child), std::move(key)) {}
  // Any may stay empty; an update hands them on as they are.
  Handler onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onPointerHover, onPointerScroll;
  PanZoomHandler onPointerPanZoomStart, onPointerPanZoomUpdate, onPointerPanZoomEnd;
  HitTestBehavior behavior = HitTestBehavior::deferToChild;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
