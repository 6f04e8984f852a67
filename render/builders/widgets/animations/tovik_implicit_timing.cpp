/*
 * Reads the duration, curve and delay of an element and turns them into the curve and duration its
 * view is given. Reading and resolving are separate steps: tovikReadImplicitTiming collects the
 * stated values without asking for the motion setting, and tovikResolveTiming applies that setting
 * first and the delay second. Nothing is cached between calls.
 */
#include "render/builders/widgets/animations/tovik_implicit_timing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/pipeline/canvas/tovik_motion.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

constexpr std::int64_t kDefaultDurationMs = 300;

// Negative input is clamped to 0, so -50 gives 0 and not the fallback; `absent` applies only when
// the parameter yields no duration.
std::int64_t readMilliseconds(const TovikParams& params, const std::string& key, std::int64_t absent) {
  const auto read = params.get<std::optional<language::TovikDuration>>(key);
  return read ? std::max<std::int64_t>(read->milliseconds, 0) : absent;
}

// Truncated to whole milliseconds: half a millisecond is no delay.
std::int64_t readDelay(const TovikParams& params) {
  const language::TovikValue value = TovikParams::resolve(params["delay"]);
  if (value.isReal()) {
    const double ms = value.asReal();
    // The finite test and the upper bound keep the cast within the range of int64: 2.7 gives 2,
    // while 0.5, negative numbers and NaN give 0.
    return std::isfinite(ms) && ms >= 1 && ms < 9e15 ? static_cast<std::int64_t>(ms) : 0;
  }
  return readMilliseconds(params, "delay", 0);
}

}  // namespace

quillon::CurveRef tovikCurveParam(const TovikParams& params, const std::string& key, quillon::CurveKind absent) {
  const auto name = params.get<std::optional<std::string>>(key);
  if (!name) return quillon::curveRef(absent);
  // The parser's words keep the toolkit's table order.
  return quillon::curveRef(static_cast<quillon::CurveKind>(static_cast<int>(TovikValueParser::parseCurve(*name))));
}

TovikImplicitTiming tovikReadImplicitTiming(const TovikParams& params, quillon::CurveKind absentCurve,
                                           TovikDelayRead delay) {
  TovikImplicitTiming timing;
  timing.durationMs = readMilliseconds(params, "duration", kDefaultDurationMs);
  timing.curve = tovikCurveParam(params, "curve", absentCurve);
  if (delay == TovikDelayRead::read) timing.delayMs = readDelay(params);
  return timing;
}

std::chrono::milliseconds tovikImplicitDuration(const TovikParams& params) {
  return std::chrono::milliseconds(readMilliseconds(params, "duration", kDefaultDurationMs));
}

quillon::FrameDuration tovikMotionDuration(std::chrono::milliseconds duration) {
  return TovikMotion::disabled() ? quillon::FrameDuration::zero() : quillon::FrameDuration(duration);
}

TovikCurvedDuration tovikWithDelay(std::int64_t durationMs, quillon::CurveRef curve, std::int64_t delayMs) {
  if (delayMs < 1) return {std::move(curve), std::chrono::milliseconds(durationMs)};
  const std::int64_t total = delayMs + durationMs;
  // A delay of 100 and a duration of 300 make a total of 400 and a begin of 100 / 400 = 0.25. The
  // early return leaves a delay of at least 1, so a duration of 0 still gives a total above zero
  // to divide by.
  const double begin = static_cast<double>(delayMs) / static_cast<double>(total);
  return {quillon::intervalCurve(begin, 1.0, std::move(curve)), std::chrono::milliseconds(total)};
}

TovikCurvedDuration tovikResolveTiming(const TovikImplicitTiming& timing) {
  // Disabled motion zeroes the duration but not the delay: with a delay of 100 the total is 100
  // and begin is 1.0, so the value waits and then jumps.
  const std::int64_t duration = TovikMotion::disabled() ? 0 : timing.durationMs;
  return tovikWithDelay(duration, timing.curve, timing.delayMs);
}

}  // namespace tovik::render
