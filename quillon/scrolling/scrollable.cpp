#include "quillon/scrolling/scrollable.h"

#include <typeinfo>

#include "quillon/focus/focus_node.h"
#include "quillon/text/selection_area.h"
#include "quillon/views/binding.h"
#include "quillon/views/listener.h"

namespace quillon {

std::unique_ptr<State> Scrollable::createState() const { return std::make_unique<ScrollableState>(); }

ScrollableState::ScrollableState() = default;
ScrollableState::~ScrollableState() = default;

ScrollableState* ScrollableState::of(BuildContext& context) { return context.findAncestorStateOfType<ScrollableState>(); }

void ScrollableState::initState() {
  makePosition(nullptr);
  makeRecognizer();
}

void ScrollableState::didUpdateView(const View& oldView) {
  const auto& old = static_cast<const Scrollable&>(oldView);
  const Scrollable& now = view();
  if (old.controller != now.controller) {
    // A new controller makes the position; the offset carries over.
    std::shared_ptr<ScrollPosition> previous = position_;
    dropPosition();
    makePosition(previous.get());
  } else {
    position_->setPhysics(now.physics);
    position_->setAxisDirection(now.axisDirection);
  }
  if (axisDirectionToAxis(old.axisDirection) != axisDirectionToAxis(now.axisDirection)) makeRecognizer();
}

void ScrollableState::dispose() {
  drag_.reset();
  dropPosition();
}

void ScrollableState::makePosition(const ScrollPosition* oldPosition) {
  const Scrollable& v = view();
  ScrollController* controller = v.controller.get();
  if (!controller) {
    if (!ownController_) ownController_ = std::make_shared<ScrollController>();
    controller = ownController_.get();
  }
  Scheduler& scheduler = WidgetsQuillonBinding::instance()->scheduler();
  position_ = controller->createScrollPosition(v.physics, scheduler, v.axisDirection, oldPosition);
  controller->attach(position_);
  lastPixels_ = position_->pixels();
  position_->onEvent = [this](ScrollPositionEvent event, double overscroll) {
    switch (event) {
      case ScrollPositionEvent::start: return notify(ScrollNotificationKind::start, 0.0);
      case ScrollPositionEvent::end: return notify(ScrollNotificationKind::end, 0.0);
      case ScrollPositionEvent::overscroll: return notify(ScrollNotificationKind::overscroll, overscroll);
    }
  };
  moved_ = position_->addListener([this] {
    const double delta = position_->pixels() - lastPixels_;
    lastPixels_ = position_->pixels();
    if (delta != 0) notify(ScrollNotificationKind::update, delta);
  });
}

void ScrollableState::notify(ScrollNotificationKind kind, double delta) {
  if (!mounted() || !context().mounted()) return;
  Element* self = &context();
  ScrollNotification n;
  n.kind = kind;
  n.metrics = position_->metrics();
  n.delta = delta;
  n.dragging = dragging_;
  n.position = position_;
  dispatchScrollNotification(*self, n);
}

void ScrollableState::dropPosition() {
  if (!position_) return;
  moved_.reset();
  position_->onEvent = nullptr;
  position_->goIdle();
  const Scrollable& v = view();
  if (v.controller) v.controller->detach(*position_);
  if (ownController_) ownController_->detach(*position_);
  position_.reset();
}

double ScrollableState::alongAxis(Offset delta) const {
  switch (view().axisDirection) {
    case AxisDirection::down: return delta.dy;
    case AxisDirection::up: return -delta.dy;
    case AxisDirection::right: return delta.dx;
    case AxisDirection::left: return -delta.dx;
  }
  return 0;
}

void ScrollableState::makeRecognizer() {
  const Scrollable& v = view();
  GestureContext c = v.gestureContext ? *v.gestureContext : WidgetsQuillonBinding::instance()->gestureContext();
  const DragAxis axis = axisDirectionToAxis(v.axisDirection) == Axis::vertical ? DragAxis::vertical : DragAxis::horizontal;
  drag_ = std::make_unique<DragGestureRecognizer>(c, axis);
  drag_->onDown = [this](const DragStartDetails&) {
    // A finger on a moving list stops it; lifting it again lets the physics settle.
    holding_ = true;
    position_->hold();
  };
  drag_->onStart = [this](const DragStartDetails&) {
    holding_ = false;
    dragging_ = true;
    if (view().dismissKeyboardOnDrag)
      if (FocusNode* focused = WidgetsQuillonBinding::instance()->focusManager().primaryFocus()) focused->unfocus();
    position_->beginDrag();
  };
  drag_->onUpdate = [this](const DragUpdateDetails& d) { position_->updateDrag(alongAxis(d.delta)); };
  drag_->onEnd = [this](const DragEndDetails& d) {
    dragging_ = false;
    position_->endDrag(-alongAxis(d.velocity.pixelsPerSecond));
  };
  drag_->onCancel = [this] {
    dragging_ = false;
    position_->endDrag(0.0);
  };
}

void ScrollableState::handlePointerDown(const PointerEvent& event) {
  if (mouseSelects_ && event.kind == PointerDeviceKind::mouse) return;
  if (!position_->physics().shouldAcceptUserOffset(position_->metrics())) return;
  drag_->addPointer(event);
}

// Shift turns a mouse wheel's vertical turns sideways and its sideways ones vertical; a touchpad
// moves along both axes itself.
Offset ScrollableState::wheelDelta(const PointerEvent& event) const {
  if (event.kind != PointerDeviceKind::mouse) return event.scrollDelta;
  WidgetsQuillonBinding* binding = WidgetsQuillonBinding::instance();
  if (!binding || !binding->focusManager().keyboard().isShiftPressed()) return event.scrollDelta;
  return {event.scrollDelta.dy, event.scrollDelta.dx};
}

void ScrollableState::handlePointerScroll(const PointerEvent& event) {
  if (!position_->physics().shouldAcceptUserOffset(position_->metrics())) return;
  const double delta = alongAxis(wheelDelta(event));
  if (delta == 0) return;
  const ScrollMetrics m = position_->metrics();
  const double target = std::clamp(m.pixels + delta, m.minScrollExtent, std::max(m.minScrollExtent, m.maxScrollExtent));
  // A scrollable that cannot move that way leaves the signal to the ones around it.
  if (target == m.pixels) return;
  std::weak_ptr<ScrollPosition> weak = position_;
  WidgetsQuillonBinding::instance()->pointerSignalResolver().registerCallback(event, [weak, delta](const PointerEvent&) {
    if (auto p = weak.lock()) p->pointerScroll(delta);
  });
}

ViewRef ScrollableState::build(BuildContext& context) {
  mouseSelects_ = SelectionArea::encloses(context);
  auto listener = std::make_shared<Listener>(view().viewportBuilder(context, position_));
  listener->behavior = HitTestBehavior::opaque;
  listener->onPointerDown = [this](const PointerEvent& e) { handlePointerDown(e); };
  auto release = [this](const PointerEvent&) {
    if (!holding_) return;
    holding_ = false;
    position_->releaseHold();
  };
  listener->onPointerUp = release;
  listener->onPointerCancel = release;
  listener->onPointerScroll = [this](const PointerEvent& e) { handlePointerScroll(e); };
  return listener;
}

}  // namespace quillon
