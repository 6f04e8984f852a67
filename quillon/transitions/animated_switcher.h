#pragma once

#include <functional>
#include <optional>

#include "quillon/transitions/animation.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// When its child is replaced by one of another kind or key, the new child comes in and the old
// one goes out, each through the transition; the first child is shown without one.
class AnimatedSwitcher : public StatefulView {
 public:
  using TransitionBuilder = std::function<ViewRef(ViewRef child, AnimationRef<double> animation)>;
  using LayoutBuilder = std::function<ViewRef(ViewRef current, ViewList previous)>;
  explicit AnimatedSwitcher(ViewRef child, KeyRef key = nullptr) : StatefulView(std::move(key)), child(std::move(child)) {}
  ViewRef child;
  FrameDuration duration = kDefaultImplicitDuration;
  CurveRef switchInCurve = curveRef(CurveKind::linear);
  CurveRef switchOutCurve = curveRef(CurveKind::linear);
  TransitionBuilder transitionBuilder = defaultTransitionBuilder;
  LayoutBuilder layoutBuilder = defaultLayoutBuilder;

  // A fade.
  static ViewRef defaultTransitionBuilder(ViewRef child, AnimationRef<double> animation);
  // The outgoing children below the current one in a centred stack.
  static ViewRef defaultLayoutBuilder(ViewRef current, ViewList previous);
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
