#include "quillon/interaction/dismissible.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "quillon/animation/animation_controller.h"
#include "quillon/rendering/render_box.h"
#include "quillon/transitions/slide_transition.h"
#include "quillon/views/binding.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace quillon {
namespace {

bool isHorizontal(DismissDirection d) {
  return d == DismissDirection::horizontal || d == DismissDirection::endToStart || d == DismissDirection::startToEnd;
}

Scheduler& dismissScheduler() {
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding) throw std::logic_error("A dismissible needs a binding for its frames");
  return binding->scheduler();
}

class DismissibleState : public StateOf<Dismissible> {
 public:
  void initState() override {
    move_ = std::make_unique<AnimationController>(dismissScheduler(), view().movementDuration);
    moveTick_ = move_->addListener([this] { setState(); });
    move_->onStatusChanged = [this](AnimationStatus status) { moveStatusChanged(status); };
  }

  void didUpdateView(const View&) override { move_->setDuration(view().movementDuration); }

  void dispose() override {
    if (resize_) resize_->stop();
    move_->stop();
    move_->onStatusChanged = nullptr;
  }

  ViewRef build(BuildContext& context) override {
    direction_ = Directionality::of(context);
    const Dismissible& v = view();
    if (resized_) return std::make_shared<SizedBox>(0.0, 0.0);

    const double progress = move_->value();
    const double along = sign() * progress;
    const double cross = v.crossAxisEndOffset * progress;
    const Offset translation = isHorizontal(v.direction) ? Offset{along, cross} : Offset{cross, along};
    ViewRef content = std::make_shared<FractionalTranslation>(translation, v.child);

    if (v.background) {
      ViewRef behind = v.background;
      if (dragExtent_ < 0 && v.secondaryBackground) behind = v.secondaryBackground;
      // The background slot stays in the stack while hidden, so the child keeps its place.
      ViewRef shown = progress > 0 ? ViewRef(std::make_shared<ClipRect>(behind)) : SizedBox::shrink();
      content = std::make_shared<Stack>(ViewList{Positioned::fill(shown), content});
    }

    if (resize_) {
      const double keep = 1.0 - resize_->value();
      content = std::make_shared<ClipRect>(std::make_shared<Align>(
          Alignment::center(), content, isHorizontal(v.direction) ? std::optional<double>() : keep,
          isHorizontal(v.direction) ? std::optional<double>(keep) : std::optional<double>()));
      return content;
    }

    auto detector = std::make_shared<GestureDetector>(content);
    detector->behavior = HitTestBehavior::opaque;
    detector->context = v.context;
    if (v.direction != DismissDirection::none) {
      auto start = [this](const DragStartDetails&) { dragStart(); };
      auto update = [this](const DragUpdateDetails& d) { dragUpdate(d.primaryDelta.value_or(0.0)); };
      auto end = [this](const DragEndDetails& d) { dragEnd(d.primaryVelocity.value_or(0.0)); };
      if (isHorizontal(v.direction)) {
        detector->onHorizontalDragStart = start;
        detector->onHorizontalDragUpdate = update;
        detector->onHorizontalDragEnd = end;
      } else {
        detector->onVerticalDragStart = start;
        detector->onVerticalDragUpdate = update;
        detector->onVerticalDragEnd = end;
      }
    }
    return detector;
  }

 private:
  double extentSize() const {
    auto* box = dynamic_cast<RenderBox*>(context().findRenderObject());
    if (!box) return 0;
    return isHorizontal(view().direction) ? box->size().width : box->size().height;
  }
  double sign() const { return dragExtent_ < 0 ? -1.0 : 1.0; }

  // The way the child would leave for a drag of this sign.
  DismissDirection directionFor(double extent) const {
    const bool rtl = direction_ == TextDirection::rtl;
    if (isHorizontal(view().direction)) {
      const bool towardsEnd = (extent > 0) != rtl;
      return towardsEnd ? DismissDirection::startToEnd : DismissDirection::endToStart;
    }
    return extent > 0 ? DismissDirection::down : DismissDirection::up;
  }

  bool allows(DismissDirection way) const {
    switch (view().direction) {
      case DismissDirection::horizontal:
        return way == DismissDirection::startToEnd || way == DismissDirection::endToStart;
      case DismissDirection::vertical:
        return way == DismissDirection::up || way == DismissDirection::down;
      case DismissDirection::none:
        return false;
      default:
        return way == view().direction;
    }
  }

  void dragStart() {
    if (resize_) return;
    dragging_ = true;
    size_ = extentSize();
    if (move_->isAnimating()) {
      dragExtent_ = sign() * move_->value() * size_;
      move_->stop();
    } else if (move_->value() == 0) {
      dragExtent_ = 0;
    }
    setState();
  }

  void dragUpdate(double delta) {
    if (!dragging_ || size_ <= 0) return;
    const double next = dragExtent_ + delta;
    // A drag the direction refuses does not move the child.
    if (next != 0 && !allows(directionFor(next))) {
      dragExtent_ = 0;
    } else {
      dragExtent_ = next;
    }
    move_->setValue(std::min(std::abs(dragExtent_) / size_, 1.0));
  }

  void dragEnd(double velocity) {
    if (!dragging_) return;
    dragging_ = false;
    const bool fling = std::abs(velocity) >= kDismissMinFlingVelocity && allows(directionFor(velocity));
    if (fling) {
      dragExtent_ = velocity < 0 ? -1.0 : 1.0;
      move_->forward();
    } else if (dragExtent_ != 0 && move_->value() > view().dismissThreshold) {
      move_->forward();
    } else {
      move_->reverse();
    }
    if (move_->value() >= 1.0) moveStatusChanged(AnimationStatus::completed);
  }

  void moveStatusChanged(AnimationStatus status) {
    if (status == AnimationStatus::completed && !dragging_ && !resize_ && !reported_) {
      leaving_ = directionFor(dragExtent_);
      startResize();
    } else if (status == AnimationStatus::dismissed && !dragging_) {
      dragExtent_ = 0;
      setState();
    }
  }

  void startResize() {
    const auto& duration = view().resizeDuration;
    if (!duration) {
      report();
      return;
    }
    resize_ = std::make_unique<AnimationController>(dismissScheduler(), *duration);
    resizeTick_ = resize_->addListener([this] { setState(); });
    resize_->onStatusChanged = [this](AnimationStatus status) {
      if (status == AnimationStatus::completed) {
        resized_ = true;
        setState();
        report();
      }
    };
    resize_->forward();
    if (duration->count() <= 0 && resize_->value() >= 1.0 && !resized_) {
      resized_ = true;
      report();
    }
    setState();
  }

  void report() {
    if (reported_) return;
    reported_ = true;
    if (view().onDismissed) view().onDismissed(leaving_);
  }

  std::unique_ptr<AnimationController> move_;
  std::unique_ptr<AnimationController> resize_;
  ListenerHandle moveTick_, resizeTick_;
  TextDirection direction_ = TextDirection::ltr;
  DismissDirection leaving_ = DismissDirection::startToEnd;
  double dragExtent_ = 0;
  double size_ = 0;
  bool dragging_ = false;
  bool resized_ = false;
  bool reported_ = false;
};

}  // namespace

std::unique_ptr<State> Dismissible::createState() const { return std::make_unique<DismissibleState>(); }

}  // namespace quillon
