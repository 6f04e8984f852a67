#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_notification.h"
#include "quillon/scrolling/scroll_position.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Turns drags, flings and wheel or trackpad scrolls over its area into moves of a scroll
// position, which it hands to the viewport it builds.
class Scrollable : public StatefulView {
 public:
  using ViewportBuilder = std::function<ViewRef(BuildContext&, const std::shared_ptr<ScrollPosition>&)>;
  explicit Scrollable(ViewportBuilder viewportBuilder, KeyRef key = nullptr)
      : StatefulView(std::move(key)), viewportBuilder(std::move(viewportBuilder)) {}

  ViewportBuilder viewportBuilder;
  AxisDirection axisDirection = AxisDirection::down;
  // Null: the scrollable keeps a position of its own.
  std::shared_ptr<ScrollController> controller;
  // Null: the platform's usual physics.
  ScrollPhysics::Ref physics;
  // A drag that starts takes the keyboard focus away (the on-screen keyboard goes).
  bool dismissKeyboardOnDrag = false;
  // Where its drag recognizer gets events; by default the binding's.
  std::optional<GestureContext> gestureContext;

  std::unique_ptr<State> createState() const override;
};

class ScrollableState : public StateOf<Scrollable> {
 public:
  ScrollableState();
  ~ScrollableState() override;
  // The nearest scrollable around `context`, or null.
  static ScrollableState* of(BuildContext& context);
  const std::shared_ptr<ScrollPosition>& position() const { return position_; }

  void initState() override;
  void didUpdateView(const View& oldView) override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  void makePosition(const ScrollPosition* oldPosition);
  void notify(ScrollNotificationKind kind, double delta);
  void dropPosition();
  void makeRecognizer();
  void handlePointerDown(const PointerEvent& event);
  void handlePointerScroll(const PointerEvent& event);
  // Positive when the pointer moves towards the axis's end.
  double alongAxis(Offset delta) const;
  Offset wheelDelta(const PointerEvent& event) const;

  std::shared_ptr<ScrollPosition> position_;
  std::shared_ptr<ScrollController> ownController_;
  std::unique_ptr<DragGestureRecognizer> drag_;
  bool holding_ = false;
  bool dragging_ = false;
  // Inside a selection area a mouse drag selects text instead of scrolling.
  bool mouseSelects_ = false;
  double lastPixels_ = 0;
  ListenerHandle moved_;
};

}  // namespace quillon
