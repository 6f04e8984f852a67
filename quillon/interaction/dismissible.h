#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "quillon/gestures/gesture_recognizer.h"
#include "quillon/scheduler/ticker.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// Which ways a dismissible may be swiped away. Start and end follow the reading direction.
enum class DismissDirection { vertical, horizontal, endToStart, startToEnd, up, down, none };

// A child that the user swipes away: it follows the drag over its background, slides out when
// dragged past the threshold or flung, then collapses along the other axis and reports.
class Dismissible : public StatefulView {
 public:
  // A dismissible needs a key that stays with its item, so a list can drop the item it reports.
  Dismissible(KeyRef key, ViewRef child) : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  // Shown behind the child while it moves; the secondary one, when given, for the second way
  // of the direction (towards the start or up).
  ViewRef background;
  ViewRef secondaryBackground;
  DismissDirection direction = DismissDirection::horizontal;
  FrameDuration movementDuration = std::chrono::milliseconds(200);
  // Absent: no collapse; the dismissal is reported as soon as the child is out.
  std::optional<FrameDuration> resizeDuration = std::chrono::milliseconds(300);
  // How far the child moves along the cross axis by the end of its slide, in child sizes.
  double crossAxisEndOffset = 0;
  // The share of its size the child must be dragged to be dismissed on release.
  double dismissThreshold = 0.4;
  std::function<void(DismissDirection)> onDismissed;
  // Where the drag recognizer gets events; by default the binding's.
  std::optional<GestureContext> context;

  std::unique_ptr<State> createState() const override;
};

// Flings faster than this (logical pixels per second) dismiss whatever the distance.
inline constexpr double kDismissMinFlingVelocity = 700.0;

}  // namespace quillon
