/*
 * Puts a child in a horizontal scroll view that can also be moved with the keyboard. The state
 * nests the scroll view in a pointer listener and that in a focus node, so a press inside requests
 * the keyboard and key events end up in handleKey. The key handler and the scroll view share one
 * controller: the handler reads the current metrics from its position and jumps that same
 * position.
 */
#include "quillon/scrolling/sideways_scroll_view.h"

#include <algorithm>

#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_physics.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/listener.h"
#include "quillon/widgets/focus/focus.h"

namespace quillon {
namespace {

class SidewaysScrollViewState : public StateOf<SidewaysScrollView> {
 public:
  ViewRef build(BuildContext&) override {
    auto scroller = std::make_shared<SingleChildScrollView>(view().child);
    scroller->scrollDirection = Axis::horizontal;
    scroller->controller = controller_;
    scroller->physics = std::make_shared<ClampingScrollPhysics>();
    auto press = std::make_shared<Listener>(scroller);
    // A view inside that takes the keyboard itself (selectable text) keeps it; the keys it
    // leaves still come up to this node.
    press->onPointerDown = [this](const PointerEvent&) {
      if (!focus_.hasFocus()) focus_.requestFocus();
    };
    auto focus = std::make_shared<Focus>(press);
    focus->focusNode = &focus_;
    focus->onKeyEvent = [this](FocusNode&, const KeyEvent& event) { return handleKey(event); };
    return focus;
  }

 private:
  // Works out a target from the key, then limits it to the scroll range: at 30 with a step of 40,
  // Left asks for -10 and lands on 0. At an edge the key still counts as handled, so it does not
  // go on to a scrollable around this one.
  KeyEventResult handleKey(const KeyEvent& event) {
    if (event.kind == KeyEventKind::up) return KeyEventResult::ignored;
    ScrollPosition* position = controller_->position();
    // The controller has no position while no scrollable is attached to it.
    if (!position) return KeyEventResult::ignored;
    const ScrollMetrics m = position->metrics();
    double target;
    if (event.logicalKey == keys::arrowLeft)
      target = m.pixels - view().keyStep;
    else if (event.logicalKey == keys::arrowRight)
      target = m.pixels + view().keyStep;
    else if (event.logicalKey == keys::home)
      target = m.minScrollExtent;
    else if (event.logicalKey == keys::end)
      target = m.maxScrollExtent;
    else
      return KeyEventResult::ignored;
    // Content that fits leaves the keys to the views around it.
    if (m.maxScrollExtent <= m.minScrollExtent) return KeyEventResult::ignored;
    position->jumpTo(std::clamp(target, m.minScrollExtent, m.maxScrollExtent));
    return KeyEventResult::handled;
  }

  // Kept in the state, not made in build, so that rebuilds go on using the same controller and
  // focus node; the Focus view holds a plain pointer to the node.
  std::shared_ptr<ScrollController> controller_ = std::make_shared<ScrollController>();
  FocusNode focus_{"SidewaysScrollView"};
};

}  // namespace

std::unique_ptr<State> SidewaysScrollView::createState() const {
  return std::make_unique<SidewaysScrollViewState>();
}

}  // namespace quillon
