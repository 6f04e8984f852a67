#pragma once

#include <functional>
#include <optional>

#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/rendering/render_pointer_listener.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Recognizes gestures over its child: a recognizer for each kind of callback it is given,
// all competing in the arena with the recognizers of the views around it.
class GestureDetector : public StatefulView {
 public:
  explicit GestureDetector(ViewRef child = nullptr, KeyRef key = nullptr) : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  HitTestBehavior behavior = HitTestBehavior::deferToChild;
  // Where recognizers get events and deadlines; by default the binding's.
  std::optional<GestureContext> context;

  std::function<void(const TapDetails&)> onTapDown, onTapUp;
  std::function<void()> onTap, onTapCancel, onDoubleTap, onLongPress;
  std::function<void(const LongPressDetails&)> onLongPressStart, onLongPressEnd;
  std::function<void(const DragStartDetails&)> onPanStart, onHorizontalDragStart, onVerticalDragStart;
  std::function<void(const DragUpdateDetails&)> onPanUpdate, onHorizontalDragUpdate, onVerticalDragUpdate;
  std::function<void(const DragEndDetails&)> onPanEnd, onHorizontalDragEnd, onVerticalDragEnd;

  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
