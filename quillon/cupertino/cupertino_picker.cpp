/*
 * Draws a wheel of items seen from the front and turns it by dragging. One scroll offset is the
 * source of everything: the build places items around it, and the item nearest to it is the
 * selected one. Drags change the offset directly; on release a target item is chosen and an
 * animation moves the offset there. Both paths go through moveTo(), which rebuilds and reports a
 * changed selection. A new selected item from the owner sets the offset without a report.
 */
#include "quillon/cupertino/cupertino_picker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "quillon/animation/animation_controller.h"
#include "quillon/cupertino/cupertino_system_colors.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

int cupertinoPickerItemAt(double offset, double itemExtent, int count, bool looping) {
  if (count <= 0 || itemExtent <= 0) return 0;
  const long long raw = std::llround(offset / itemExtent);
  // The second remainder brings negative items into range: with 12 items of height 32, offset -40
  // rounds to item -1, which becomes 11.
  if (looping) return static_cast<int>(((raw % count) + count) % count);
  return static_cast<int>(std::clamp<long long>(raw, 0, count - 1));
}

namespace {

constexpr auto kSettleDuration = std::chrono::milliseconds(250);
constexpr double kDefaultSqueeze = 1.45;
// How far a fling carries the wheel on: its velocity times this many seconds.
constexpr double kFlingSeconds = 0.25;

class CupertinoPickerState : public StateOf<CupertinoPicker> {
 public:
  void initState() override {
    offset_ = startOffset();
    reported_ = view().selectedItem;
    settle_ = std::make_shared<AnimationController>(animationScheduler(), kSettleDuration);
    listener_ = settle_->addListener([this] {
      if (!mounted()) return;
      // The controller's value is a fraction of the way from from_ to to_: from 40 to 64, an eased
      // value of 0.5 gives 52.
      const double t = curveFor(CurveKind::easeOut).transform(settle_->value());
      moveTo(from_ + (to_ - from_) * t);
    });
  }

  void didUpdateView(const View& oldView) override {
    const auto& old = static_cast<const CupertinoPicker&>(oldView);
    // During a drag the finger decides the offset, so an owner that passes each reported item back
    // does not make the wheel jump.
    if (old.selectedItem != view().selectedItem && !dragging_) {
      settle_->stop();
      offset_ = startOffset();
      reported_ = view().selectedItem;
      return;
    }
    // Fewer items than before: a wheel past its last item settles on the new last one.
    if (!view().looping && !dragging_ && count() > 0 && offset_ > (count() - 1) * extent()) {
      settle_->stop();
      offset_ = (count() - 1) * extent();
      reported_ = count() - 1;
    }
  }

  void dispose() override {
    settle_->stop();
    // The listener captures this state, so it is let go before the controller is released.
    listener_ = {};
    settle_.reset();
  }

  ViewRef build(BuildContext&) override {
    auto wheel =
        std::make_shared<LayoutBuilder>([this](BuildContext& inner, const BoxConstraints& constraints) {
          // With unbounded height there is nothing to fill, so a finite default is used; the
          // wheel's radius is derived from it.
          const double height =
              std::isfinite(constraints.maxHeight) ? constraints.maxHeight : CupertinoPicker::kDefaultHeight;
          return makeView<SizedBox>(std::nullopt, height, wheelAt(inner, height));
        });
    if (!view().enabled) return wheel;
    auto drag = std::make_shared<GestureDetector>(wheel);
    drag->behavior = HitTestBehavior::opaque;
    drag->onVerticalDragStart = [this](const DragStartDetails&) {
      settle_->stop();
      dragging_ = true;
    };
    drag->onVerticalDragUpdate = [this](const DragUpdateDetails& details) {
      // Dragging down shows earlier items, hence the minus. Near the middle, items lie extent /
      // squeeze apart on screen, so scaling the delta by the squeeze keeps an item under the
      // finger.
      moveTo(clamped(offset_ - details.primaryDelta.value_or(details.delta.dy) * squeezeFactor()));
    };
    drag->onVerticalDragEnd = [this](const DragEndDetails& details) {
      dragging_ = false;
      const double velocity =
          -details.primaryVelocity.value_or(details.velocity.pixelsPerSecond.dy) * squeezeFactor();
      // At the default squeeze, an upward fling of 400 pixels per second adds 100: from 64 the
      // wheel aims at 164, and with a height of 32 it settles on item 5, at 160.
      settleNear(offset_ + velocity * kFlingSeconds);
    };
    return drag;
  }

 private:
  // Against the default squeeze, at which items in the middle sit one item height apart; a
  // larger squeeze packs them closer and shows more of them on the wheel's face.
  double squeezeFactor() const { return view().squeeze > 0 ? view().squeeze / kDefaultSqueeze : 1.0; }
  // Used as a divisor, so a height of zero or less is replaced by 1.
  double extent() const { return view().itemExtent > 0 ? view().itemExtent : 1; }
  int count() const {
    // An item builder takes precedence over the children, and a negative count is treated as
    // empty.
    return view().itemBuilder ? std::max(0, view().itemCount) : static_cast<int>(view().children.size());
  }
  ViewRef itemView(int index) const {
    if (view().itemBuilder) return view().itemBuilder(index);
    return view().children[static_cast<std::size_t>(index)];
  }
  double startOffset() const {
    if (count() == 0) return 0;
    // A looping wheel may start outside the range, as indices are wrapped when items are looked
    // up.
    const int item = view().looping ? view().selectedItem : std::clamp(view().selectedItem, 0, count() - 1);
    return item * extent();
  }
  double clamped(double offset) const {
    if (view().looping || count() == 0) return offset;
    return std::clamp(offset, 0.0, (count() - 1) * extent());
  }

  void settleNear(double projected) {
    const double target = std::round(clamped(projected) / extent());
    settleAt(static_cast<long long>(target));
  }

  void settleAt(long long item) {
    from_ = offset_;
    to_ = clamped(static_cast<double>(item) * extent());
    // With no distance to cover, the final offset is set at once and no animation starts.
    if (from_ == to_) {
      moveTo(to_);
      return;
    }
    settle_->forward(0.0);
  }

  void moveTo(double offset) {
    if (!mounted()) return;
    setState([&] { offset_ = offset; });
    if (count() == 0) return;
    const int item = cupertinoPickerItemAt(offset_, extent(), count(), view().looping);
    if (item == reported_) return;
    // Recorded before the callback, so a move made from inside it does not report the same item
    // again.
    reported_ = item;
    if (view().onSelectedItemChanged) view().onSelectedItemChanged(item);
  }

  ViewRef wheelAt(BuildContext& context, double height) {
    const CupertinoPicker& v = view();
    // At least 1, because the angles below are divided by it.
    const double radius = std::max(1.0, v.diameterRatio * height / 2);
    const double squeeze = squeezeFactor();
    const double center = height / 2;
    ViewList layers;
    if (v.backgroundColor) layers.push_back(Positioned::fill(makeView<ColoredBox>(*v.backgroundColor)));
    StackParentData band;
    band.left = 8;
    band.right = 8;
    band.top = center - v.itemExtent / 2;
    band.height = v.itemExtent;
    BoxDecoration bandLook;
    bandLook.color = resolveCupertinoColor(cupertino_colors::tertiarySystemFill, context);
    bandLook.borderRadius = BorderRadius::circular(8);
    // Added before the items, so their text is painted over the band.
    layers.push_back(makeView<Positioned>(band, makeView<DecoratedBox>(bandLook)));

    const int n = count();
    if (n > 0) {
      // Items whose place on the wheel faces the viewer: less than a quarter turn from the middle.
      const double reach = radius * squeeze * std::numbers::pi / 2;
      // A range rounded outwards. With radius 100, squeeze 1, height 32 and offset 320, the reach
      // is 157 and items 5 to 15 are tried; 5 and 15 lie 1.6 radians away and are dropped below.
      const long long first = static_cast<long long>(std::floor((offset_ - reach) / extent()));
      const long long last = static_cast<long long>(std::ceil((offset_ + reach) / extent()));
      for (long long i = first; i <= last; ++i) {
        if (!v.looping && (i < 0 || i >= n)) continue;
        const double angle = (static_cast<double>(i) * extent() - offset_) / (radius * squeeze);
        if (std::abs(angle) >= std::numbers::pi / 2) continue;
        // A looping wheel with few items can show the same one in several places.
        const int index = static_cast<int>(((i % n) + n) % n);
        StackParentData place;
        place.left = 0;
        place.right = 0;
        place.height = v.itemExtent;
        // The sine projects the turn onto the screen: angle 0 lands on the band, and items crowd
        // together towards the edges.
        place.top = center + radius * std::sin(angle) - v.itemExtent / 2;
        ViewRef item = makeView<Center>(itemView(index));
        // The cosine flattens items as they turn away: at 60 degrees an item has half its height.
        item = makeView<Transform>(Matrix4::scaling(1, std::cos(angle)), item);
        item = makeView<Opacity>(std::clamp(std::cos(angle), 0.25, 1.0), item);
        layers.push_back(makeView<Positioned>(place, item));
      }
    }
    const CupertinoThemeData::Resolved theme = CupertinoTheme::of(context);
    ViewRef stack = makeView<Stack>(std::move(layers), AlignmentDirectional::topStart(), StackFit::expand);
    // A diameter ratio above 1 makes the radius larger than half the height, so items would
    // otherwise be painted outside the wheel.
    return makeView<ClipRect>(makeView<DefaultTextStyle>(theme.textStyle.merge(TextStyle{.fontSize = 21}),
                                                         stack, TextAlign::center, false,
                                                         TextOverflow::ellipsis, 1));
  }

  // Item i is in the middle at i * extent(). On a looping wheel this is not wrapped and can be
  // negative or beyond the last item.
  double offset_ = 0;
  double from_ = 0, to_ = 0;
  // The item last reported or set by the owner; moveTo() compares against it to report changes
  // only.
  int reported_ = 0;
  bool dragging_ = false;
  std::shared_ptr<AnimationController> settle_;
  ListenerHandle listener_;
};

}  // namespace

std::unique_ptr<State> CupertinoPicker::createState() const {
  return std::make_unique<CupertinoPickerState>();
}

}  // namespace quillon
