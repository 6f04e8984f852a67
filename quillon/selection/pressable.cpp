/*
 * Rebuilds caller-supplied content whenever hover, press or focus changes, and reports taps and
 * the activation key through one handler. The content is wrapped from the inside out in gesture,
 * mouse and focus views, whose callbacks all edit the same interaction value.
 */
#include "quillon/selection/pressable.h"

#include "quillon/focus/control_keys.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/mouse_region.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

class PressableState : public StateOf<Pressable> {
 public:
  ViewRef build(BuildContext&) override {
    // The builder runs on every rebuild, so it should depend only on its argument and what it
    // captured.
    ViewRef content = view().builder(interaction_);
    // An empty handler leaves out all the wrappers. A caller that wants hover and focus without an
    // action has to pass a function that does nothing.
    if (!view().onTap) return content;
    auto gestures = std::make_shared<GestureDetector>(content);
    auto& detector = *gestures;
    detector.behavior = HitTestBehavior::opaque;
    detector.onTapDown = [this](const TapDetails&) { change([](ControlInteraction& i) { i.pressed = true; }); };
    detector.onTapCancel = [this] { change([](ControlInteraction& i) { i.pressed = false; }); };
    detector.onTap = [this] {
      // A press ends either here or in the cancel callback; here it is cleared before the handler
      // runs.
      change([](ControlInteraction& i) { i.pressed = false; });
      if (view().onTap) view().onTap();
    };
    auto region = std::make_shared<MouseRegion>(gestures);
    auto& mouse = *region;
    mouse.cursor = SystemMouseCursor::click;
    mouse.onEnter = [this](const PointerEvent&) { change([](ControlInteraction& i) { i.hovered = true; }); };
    mouse.onExit = [this](const PointerEvent&) { change([](ControlInteraction& i) { i.hovered = false; }); };
    auto focus = std::make_shared<Focus>(region);
    focus->debugLabel = "pressable";
    focus->onFocusChange = [this](bool focused) { change([focused](ControlInteraction& i) { i.focused = focused; }); };
    focus->onKeyEvent = [this](FocusNode&, const KeyEvent& event) {
      // Other keys are reported as ignored, and so is activation when the current view has no
      // handler.
      if (!view().onTap || controlKeyOf(event) != ControlKey::activate) return KeyEventResult::ignored;
      view().onTap();
      return KeyEventResult::handled;
    };
    return focus;
  }

 private:
  // Compares an edited copy with the current value, so repeated events cause no rebuild and events
  // after unmounting are dropped.
  void change(const std::function<void(ControlInteraction&)>& edit) {
    ControlInteraction next = interaction_;
    edit(next);
    if (next == interaction_ || !mounted()) return;
    setState([&] { interaction_ = next; });
  }
  ControlInteraction interaction_;
};

}  // namespace

std::unique_ptr<State> Pressable::createState() const { return std::make_unique<PressableState>(); }

}  // namespace quillon
