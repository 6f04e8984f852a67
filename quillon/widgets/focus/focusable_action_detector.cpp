#include "quillon/widgets/focus/focusable_action_detector.h"

#include "quillon/keys/key_event.h"
#include "quillon/views/mouse_region.h"
#include "quillon/widgets/focus/actions.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/intents.h"
#include "quillon/widgets/focus/shortcuts.h"

namespace quillon {
namespace {

ShortcutMap activationKeys() {
  ShortcutMap map;
  map.bind(SingleActivator{keys::enter}, [] { return Intent(ActivateIntent{}); });
  map.bind(SingleActivator{keys::numpadEnter}, [] { return Intent(ActivateIntent{}); });
  map.bind(SingleActivator{keys::space}, [] { return Intent(ActivateIntent{}); });
  return map;
}

class FocusableActionDetectorState : public StateOf<FocusableActionDetector> {
 public:
  ViewRef build(BuildContext&) override {
    const FocusableActionDetector& v = view();
    auto region = std::make_shared<MouseRegion>(v.child);
    region->opaque = false;
    region->onEnter = [this](const PointerEvent&) { setHovered(true); };
    region->onExit = [this](const PointerEvent&) { setHovered(false); };
    // The keys reach the shortcuts from the focus below them; their intents go to the actions above.
    auto focus = std::make_shared<Focus>(region);
    focus->autofocus = v.autofocus;
    focus->canRequestFocus = v.enabled;
    focus->onFocusChange = [this](bool hasFocus) { setFocused(hasFocus); };
    ViewRef shortcuts = makeView<Shortcuts>(activationKeys(), focus);
    if (v.actions.empty()) return shortcuts;
    return makeView<Actions>(v.actions, shortcuts);
  }

 private:
  void setHovered(bool hovered) {
    const bool shown = hovered && view().enabled;
    if (shown == hoverShown_) return;
    hoverShown_ = shown;
    if (view().onShowHoverHighlight) view().onShowHoverHighlight(shown);
  }
  void setFocused(bool focused) {
    const bool shown = focused && view().enabled;
    if (shown == focusShown_) return;
    focusShown_ = shown;
    if (view().onShowFocusHighlight) view().onShowFocusHighlight(shown);
  }

  bool hoverShown_ = false;
  bool focusShown_ = false;
};

}  // namespace

std::unique_ptr<State> FocusableActionDetector::createState() const {
  return std::make_unique<FocusableActionDetectorState>();
}

}  // namespace quillon
