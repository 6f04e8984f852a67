#pragma once

// The duration, curve and delay of an implicit animation element, as read from the document.
// They are resolved when the view is built, so a change of the platform's motion setting is
// followed by the next build.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "quillon/transitions/animation.h"

namespace tovik::render {

class TovikParams;

struct TovikImplicitTiming {
  std::int64_t durationMs = 300;
  quillon::CurveRef curve;
  std::int64_t delayMs = 0;
};

struct TovikCurvedDuration {
  quillon::CurveRef curve;
  quillon::FrameDuration duration;
};

enum class TovikDelayRead { ignored, read };

// `duration` (300 ms when absent), `curve` (`absentCurve` when absent) and, when read, `delay`.
TovikImplicitTiming tovikReadImplicitTiming(const TovikParams& params, quillon::CurveKind absentCurve,
                                           TovikDelayRead delay);
// A curve attribute by the value parser's names (an unknown name is linear); `absent` when left out.
quillon::CurveRef tovikCurveParam(const TovikParams& params, const std::string& key, quillon::CurveKind absent);
// Only `duration`, for the elements that take no curve.
std::chrono::milliseconds tovikImplicitDuration(const TovikParams& params);
// Zero while animations are disabled.
quillon::FrameDuration tovikMotionDuration(std::chrono::milliseconds duration);
// The delay folded into the curve and the duration: the value holds still for the delay, then
// follows the curve for the element's own duration. Below one whole millisecond is no delay.
TovikCurvedDuration tovikWithDelay(std::int64_t durationMs, quillon::CurveRef curve, std::int64_t delayMs);
// The timing as the view uses it now: the motion setting, then the delay.
TovikCurvedDuration tovikResolveTiming(const TovikImplicitTiming& timing);

}  // namespace tovik::render
