/*
 * Declares a view that shows one of two children, with the settings for fading and resizing
 * between them.
 */
#pragma once

#include "quillon/foundation/alignment.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/implicitly_animated_view.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

enum class CrossFadeState { showFirst, showSecond };

// Fades between two children and animates its size from one's to the other's.
class AnimatedCrossFade : public StatefulView {
 public:
  AnimatedCrossFade(ViewRef firstChild, ViewRef secondChild, CrossFadeState crossFadeState, KeyRef key = nullptr)
      : StatefulView(std::move(key)), firstChild(std::move(firstChild)), secondChild(std::move(secondChild)),
        crossFadeState(crossFadeState) {}
  ViewRef firstChild;
  ViewRef secondChild;
  CrossFadeState crossFadeState;
  // Used for both the fade and the size change.
  FrameDuration duration = kDefaultImplicitDuration;
  // Run backwards, since the first child fades out as the animation advances.
  CurveRef firstCurve = curveRef(CurveKind::linear);
  CurveRef secondCurve = curveRef(CurveKind::linear);
  CurveRef sizeCurve = curveRef(CurveKind::linear);
  // Passed to both the stack and the size animation, so the two share one anchor.
  Alignment alignment = Alignment::topCenter();
  std::unique_ptr<State> createState() const override;
};

}  // namespace quillon
