/*
 * Wraps a painted control in gesture, mouse and focus views and keeps the interaction state they
 * report. An event edits a copy of that state, and a real change triggers a rebuild, which asks
 * the painter factory for a painter matching the new state. Taps, drags and keys are forwarded to
 * the handlers of the current view.
 */
#include "quillon/selection/control_frame.h"

#include "quillon/focus/control_keys.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

class ControlFrameState : public StateOf<ControlFrame> {
 public:
  ViewRef build(BuildContext&) override {
    const ControlFrame& frame = view();
    auto paint = makeView<CustomPaint>(frame.painter(interaction_), nullptr, frame.size);
    // With no handler the bare painting is returned, so nothing listens for pointers, hover or
    // focus.
    if (!frame.enabled()) return paint;

    auto gestures = std::make_shared<GestureDetector>(paint);
    auto& detector = *gestures;
    // Makes the whole frame respond, including places where the painter draws nothing.
    detector.behavior = HitTestBehavior::opaque;
    if (frame.onTap) {
      // The callbacks capture the state object and look up view() when they run, so they reach the
      // handlers of the view current at that moment, not those of the view they were built from.
      detector.onTapDown = [this](const TapDetails&) { setInteraction([](ControlInteraction& i) { i.pressed = true; }); };
      detector.onTapCancel = [this] { setInteraction([](ControlInteraction& i) { i.pressed = false; }); };
      detector.onTapUp = [this](const TapDetails& details) {
        // The press is cleared before the handler runs, so the handler's own changes come after
        // the control has left its pressed state.
        setInteraction([](ControlInteraction& i) { i.pressed = false; });
        if (view().onTap) view().onTap(details.localPosition);
      };
    }
    if (frame.onHorizontalDrag) {
      detector.onHorizontalDragStart = [this](const DragStartDetails& details) {
        dragAt_ = details.localPosition;
        setInteraction([](ControlInteraction& i) { i.dragging = true; });
        if (view().onHorizontalDrag) view().onHorizontalDrag(dragAt_, ControlDragPhase::start);
      };
      detector.onHorizontalDragUpdate = [this](const DragUpdateDetails& details) {
        // Updates carry only a delta, so the position is summed from the start: (10, 5) followed
        // by a delta of (3, 0) gives (13, 5). It is not clamped and can leave the frame.
        dragAt_ = Offset{dragAt_.dx + details.delta.dx, dragAt_.dy + details.delta.dy};
        if (view().onHorizontalDrag) view().onHorizontalDrag(dragAt_, ControlDragPhase::update);
      };
      detector.onHorizontalDragEnd = [this](const DragEndDetails&) {
        setInteraction([](ControlInteraction& i) { i.dragging = false; });
        // The end phase repeats the last summed position.
        if (view().onHorizontalDrag) view().onHorizontalDrag(dragAt_, ControlDragPhase::end);
      };
    }
    auto region = std::make_shared<MouseRegion>(gestures);
    auto& mouse = *region;
    mouse.cursor = SystemMouseCursor::click;
    mouse.onEnter = [this](const PointerEvent&) { setInteraction([](ControlInteraction& i) { i.hovered = true; }); };
    mouse.onExit = [this](const PointerEvent&) { setInteraction([](ControlInteraction& i) { i.hovered = false; }); };

    auto focus = std::make_shared<Focus>(region);
    focus->debugLabel = "control";
    focus->onFocusChange = [this](bool focused) {
      setInteraction([focused](ControlInteraction& i) { i.focused = focused; });
    };
    focus->onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return keyPressed(event); };
    return focus;
  }

 private:
  // A key counts as handled only if the matching handler is set; otherwise the switch breaks out
  // and the event is reported as ignored.
  KeyEventResult keyPressed(const KeyEvent& event) {
    const ControlFrame& frame = view();
    switch (controlKeyOf(event)) {
      case ControlKey::activate:
        if (!frame.onActivate) break;
        frame.onActivate();
        return KeyEventResult::handled;
      case ControlKey::stepUp:
      case ControlKey::stepDown:
        if (!frame.onStep) break;
        // Both step keys share this branch, so the key is looked up again to choose the sign.
        frame.onStep(controlKeyOf(event) == ControlKey::stepUp ? 1 : -1);
        return KeyEventResult::handled;
      case ControlKey::none:
        break;
    }
    return KeyEventResult::ignored;
  }

  // Edits a copy first, so an event that changes nothing causes no rebuild. The mounted check
  // keeps a late callback from calling setState on a state no longer in the tree.
  void setInteraction(const std::function<void(ControlInteraction&)>& change) {
    ControlInteraction next = interaction_;
    change(next);
    if (next == interaction_ || !mounted()) return;
    setState([&] { interaction_ = next; });
  }

  ControlInteraction interaction_;
  // Local to the frame and kept apart from interaction_, so moving it does not by itself cause a
  // rebuild.
  Offset dragAt_;
};

}  // namespace

std::unique_ptr<State> ControlFrame::createState() const { return std::make_unique<ControlFrameState>(); }

}  // namespace quillon
