/*
 * Shows a short text bubble in the overlay for a child view. Pointer handlers set up in build()
 * start or cancel two timers, which lead to show() or hide(); show() inserts an overlay entry and
 * runs the fade forward, hide() runs it back, and the entry goes when the controller reports
 * dismissed. A non-null entry_ therefore covers the fade-out as well. The timers, the controller
 * callback and the entry's builder capture the state, so dispose() has to let go of them before
 * the state is destroyed.
 */
#include "quillon/navigation/tooltip.h"

#include <algorithm>

#include "base/loop/event_loop.h"
#include "base/loop/timer.h"
#include "quillon/navigation/modal_route.h"
#include "quillon/navigation/overlay.h"
#include "quillon/navigation/popup_route.h"
#include "quillon/theme/theme.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/ignore_pointer.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

Offset TooltipPositionDelegate::getPositionForChild(Size size, Size child) const {
  const bool fitsBelow = target_.dy + verticalOffset_ + child.height <= size.height - margin_;
  const bool fitsAbove = target_.dy - verticalOffset_ - child.height >= margin_;
  // The side not preferred is used only when the child fits there and not on the preferred one. In
  // a box 800 by 600 with margin 10, a target at (400, 580), offset 24 and a child 100 by 32,
  // below would end at 636, past the limit of 590; above starts at 524, so the result is (350,
  // 524).
  const bool below = preferBelow_ ? fitsBelow || !fitsAbove : !(fitsAbove || !fitsBelow);
  const double y = below ? target_.dy + verticalOffset_ : target_.dy - verticalOffset_ - child.height;
  double x;
  // A child too wide for the margins is centred in the box; this also keeps std::clamp's lower
  // bound from exceeding its upper one.
  if (size.width - margin_ * 2.0 < child.width)
    x = (size.width - child.width) / 2.0;
  else
    x = std::clamp(target_.dx - child.width / 2.0, margin_, size.width - margin_ - child.width);
  return {x, y};
}

bool TooltipPositionDelegate::shouldRelayout(const SingleChildLayoutDelegate& old) const {
  const auto& o = static_cast<const TooltipPositionDelegate&>(old);
  return o.target_ != target_ || o.verticalOffset_ != verticalOffset_ || o.preferBelow_ != preferBelow_ ||
         o.margin_ != margin_;
}

namespace {

class TooltipStateImpl : public TooltipState {
 public:
  void initState() override {
    controller_ = std::make_shared<AnimationController>(animationScheduler(), std::chrono::milliseconds(150));
    controller_->onStatusChanged = [this](AnimationStatus s) {
      // The entry has to outlive hide() until the fade has run out, so its removal waits for this
      // status.
      if (s == AnimationStatus::dismissed) removeEntry();
    };
  }

  void dispose() override {
    showTimer_.cancel();
    hideTimer_.cancel();
    // Detached before stop(), so no status change can reach this state while it is going.
    controller_->onStatusChanged = nullptr;
    controller_->stop();
    removeEntry();
  }

  ViewRef build(BuildContext&) override {
    auto detector = std::make_shared<GestureDetector>(view().child);
    detector->behavior = HitTestBehavior::opaque;
    switch (view().triggerMode) {
      case TooltipTriggerMode::longPress:
        // A trigger calls show() directly, past the `pressed_` test, because the pointer-down that
        // began the same gesture has already set that flag.
        detector->onLongPress = [this] { show(); };
        detector->onLongPressEnd = [this](const LongPressDetails&) { hideAfter(view().showDuration); };
        break;
      case TooltipTriggerMode::tap:
        detector->onTap = [this] {
          show();
          hideAfter(view().showDuration);
        };
        break;
      case TooltipTriggerMode::manual:
        break;
    }
    // A press on the child (which may open a menu or a dialog over it) takes the tooltip away at
    // once, and the mouse has to leave and come back before it shows again.
    auto press = std::make_shared<Listener>(detector);
    press->onPointerDown = [this](const PointerEvent&) {
      pressed_ = true;
      dismissNow();
    };
    auto region = std::make_shared<MouseRegion>(press);
    region->opaque = false;
    region->behavior = HitTestBehavior::deferToChild;
    region->onEnter = [this](const PointerEvent& e) {
      if (e.kind != PointerDeviceKind::mouse) return;
      // Entering clears a press left from earlier and stops a pending hide, so the bubble stays
      // when the mouse comes back in time.
      pressed_ = false;
      hideTimer_.cancel();
      later(showTimer_, view().waitDuration, [this] { showOnHover(); });
    };
    region->onExit = [this](const PointerEvent& e) {
      if (e.kind != PointerDeviceKind::mouse) return;
      pressed_ = false;
      showTimer_.cancel();
      hideAfter(view().exitDuration);
    };
    return region;
  }

  void ensureTooltipVisible() override { show(); }
  bool isVisible() const override { return entry_ != nullptr; }

  // A hover shows nothing right after a press, nor over a menu or dialog that stands above the
  // child's page.
  void showOnHover() {
    if (pressed_) return;
    if (const ModalRoute* route = ModalRoute::of(context()); route && !route->isCurrent()) return;
    show();
  }

  void dismissNow() {
    showTimer_.cancel();
    hideTimer_.cancel();
    controller_->stop();
    // Jumps to the hidden end with no fade. Should the status callback already have removed the
    // entry, removeEntry() finds a null entry_ and does nothing.
    controller_->setValue(0.0);
    removeEntry();
  }

  void show() {
    hideTimer_.cancel();
    // An entry still fading out is reused, with the rectangle measured when it was inserted, and
    // forward() turns the fade round. With no overlay above the child, nothing is shown.
    if (!entry_) {
      OverlayState* overlay = Overlay::maybeOf(context());
      if (!overlay) return;
      const Rect target = anchorRectOf(context(), overlay->context());
      // `target` is copied into the builder, while the message and styles are read from view()
      // when the bubble builds.
      entry_ = std::make_shared<OverlayEntry>([this, target](BuildContext& c) { return bubble(c, target); });
      overlay->insert(entry_);
    }
    controller_->setDuration(std::chrono::milliseconds(150));
    controller_->forward();
  }

  void hide() override {
    // Leaves in half the time it takes to come in; show() sets the longer time again.
    controller_->setDuration(std::chrono::milliseconds(75));
    controller_->reverse();
  }

 private:
  ViewRef bubble(BuildContext& c, Rect target) {
    const ThemeData& theme = Theme::of(c);
    const bool dark = theme.brightness == Brightness::dark;
    BoxDecoration fallback;
    fallback.color = dark ? Color(0xE6FFFFFF) : Color(0xE6616161);
    fallback.borderRadius = BorderRadius::circular(4.0);
    TextStyle style = theme.textTheme.bodyMedium;
    style.color = dark ? colors::black : colors::white;
    // Merged after the default colour is set, so the view's own style can override it.
    if (view().textStyle) style = style.merge(*view().textStyle);
    ViewRef text = std::make_shared<Text>(view().message, style);
    // Keyed, so that a script can tell whether and where a tooltip shows.
    ViewRef body = std::make_shared<Padding>(
        view().margin,
        makeView<ConstrainedBox>(
            view().constraints.value_or(BoxConstraints{0, kInfinity, view().height, kInfinity}),
            makeView<DecoratedBox>(view().decoration.value_or(fallback),
                                   makeView<Padding>(view().padding,
                                                     // Sized to its text: a bare centre would
                                                     // stretch the bubble over the whole overlay.
                                                     makeView<Align>(Alignment::center(), text, 1.0, 1.0)))),
        makeValueKey(std::string("tooltip")));
    auto positioned = std::make_shared<CustomSingleChildLayout>(
        std::make_shared<TooltipPositionDelegate>(target.center(), view().verticalOffset, view().preferBelow),
        std::make_shared<FadeTransition>(std::make_shared<ControllerAnimation>(controller_), body));
    // The tooltip never takes pointers from what lies below it.
    return std::make_shared<IgnorePointer>(positioned);
  }

  void hideAfter(FrameDuration delay) {
    // A show still waiting is dropped, or it could bring the bubble up after the hide.
    showTimer_.cancel();
    later(hideTimer_, delay, [this] { hide(); });
  }

  // Without a loop there are no timers: what is due happens at once.
  static void later(base::Timer& timer, FrameDuration delay, std::function<void()> action) {
    // A delay of zero acts inside the caller: with the default waitDuration the bubble is inserted
    // during the enter event itself. The cancel keeps an earlier timer from firing afterwards.
    if (delay.count() <= 0 || !base::EventLoop::currentOrNull()) {
      timer.cancel();
      action();
      return;
    }
    timer = base::Timer(std::chrono::duration_cast<base::Duration>(delay), [action] { action(); });
  }

  void removeEntry() {
    if (!entry_) return;
    entry_->remove();
    entry_.reset();
  }

  std::shared_ptr<AnimationController> controller_;
  OverlayEntryRef entry_;
  base::Timer showTimer_, hideTimer_;
  bool pressed_ = false;
};

}  // namespace

std::unique_ptr<State> Tooltip::createState() const { return std::make_unique<TooltipStateImpl>(); }

}  // namespace quillon
