/*
 * Decides how far drags move the content, what edges refuse and which motion follows a release.
 * The base class forwards each of these questions to its parent and answers itself only at the end
 * of the chain; a subclass overrides just the ones it settles. The objects keep no scroll state:
 * everything comes from the metrics passed in, so ScrollPosition can ask at any moment.
 */
#include "quillon/scrolling/scroll_physics.h"

#include <cmath>

namespace quillon {

double ScrollPhysics::applyPhysicsToUserOffset(const ScrollMetrics& metrics, double offset) const {
  return parent_ ? parent_->applyPhysicsToUserOffset(metrics, offset) : offset;
}

// Without a parent, content that fits is not scrollable, unless its offset is nonzero and the user
// may need to bring it back.
bool ScrollPhysics::shouldAcceptUserOffset(const ScrollMetrics& metrics) const {
  if (parent_) return parent_->shouldAcceptUserOffset(metrics);
  return metrics.pixels != 0 || metrics.minScrollExtent != metrics.maxScrollExtent;
}

double ScrollPhysics::applyBoundaryConditions(const ScrollMetrics& metrics, double value) const {
  return parent_ ? parent_->applyBoundaryConditions(metrics, value) : 0.0;
}

std::unique_ptr<ScrollSimulation> ScrollPhysics::createBallisticSimulation(const ScrollMetrics& metrics,
                                                                           double velocity) const {
  return parent_ ? parent_->createBallisticSimulation(metrics, velocity) : nullptr;
}

double ScrollPhysics::adjustPositionForNewDimensions(const ScrollMetrics& metrics) const {
  if (parent_) return parent_->adjustPositionForNewDimensions(metrics);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  return std::clamp(metrics.pixels, metrics.minScrollExtent, std::max(metrics.minScrollExtent, metrics.maxScrollExtent));
}

Tolerance ScrollPhysics::tolerance() const {
  // One logical pixel, and a speed at which a pixel takes a twentieth of a second.
  return {1.0, 1e-3, 20.0};
}

SpringDescription ScrollPhysics::spring() const { return SpringDescription::withDampingRatio(0.5, 100.0, 1.1); }

// Returns the signed excess that the caller subtracts from the move. With a range of 0 to 100,
// going from 90 to 120 gives 20 and stops at 100; from 100 to 120 the whole 20 is refused. From
// 120 back to 110 nothing is, so an offset already outside can return.
double ClampingScrollPhysics::applyBoundaryConditions(const ScrollMetrics& m, double value) const {
  if (value < m.pixels && m.pixels <= m.minScrollExtent) return value - m.pixels;  // further past the start
  if (m.maxScrollExtent <= m.pixels && m.pixels < value) return value - m.pixels;  // further past the end
  if (value < m.minScrollExtent && m.minScrollExtent < m.pixels) return value - m.minScrollExtent;  // hits the start
  if (m.pixels < m.maxScrollExtent && m.maxScrollExtent < value) return value - m.maxScrollExtent;  // hits the end
  return 0.0;
}

std::unique_ptr<ScrollSimulation> ClampingScrollPhysics::createBallisticSimulation(const ScrollMetrics& m,
                                                                                   double velocity) const {
  const Tolerance t = tolerance();
  if (m.outOfRange()) {
    // Outside the range, the release velocity is dropped and the spring starts at rest towards the
    // edge that was passed.
    const double end = m.pixels > m.maxScrollExtent ? m.maxScrollExtent : m.minScrollExtent;
    return std::make_unique<SpringScrollSimulation>(spring(), m.pixels, end, 0.0, t);
  }
  if (std::abs(velocity) < t.velocity) return nullptr;
  // A fling pointing out of the edge it already touches has nowhere to go, so no simulation is
  // made.
  if (velocity > 0 && m.pixels >= m.maxScrollExtent) return nullptr;
  if (velocity < 0 && m.pixels <= m.minScrollExtent) return nullptr;
  return std::make_unique<FrictionScrollSimulation>(m.pixels, velocity, t);
}

double BouncingScrollPhysics::applyPhysicsToUserOffset(const ScrollMetrics& m, double offset) const {
  // Inside the range a drag moves the content one to one; the second test also guards the
  // divisions below.
  if (!m.outOfRange() || m.viewportDimension <= 0) return offset;
  const double pastStart = std::max(m.minScrollExtent - m.pixels, 0.0);
  const double pastEnd = std::max(m.pixels - m.maxScrollExtent, 0.0);
  const double past = std::max(pastStart, pastEnd);
  // A drag towards the content eases off the resistance; a drag further out meets more of it.
  const bool easing = (pastStart > 0 && offset < 0) || (pastEnd > 0 && offset > 0);
  // With a 400 pixel viewport and 100 pixels past the end, an offset of -20 pulls further out: the
  // fraction is 0.25, the friction 0.2925 and the result -5.85. An offset of 20 eases back with
  // fraction 0.2 and friction 0.3328, giving about 6.66.
  const double fraction = easing ? (past - std::abs(offset)) / m.viewportDimension : past / m.viewportDimension;
  // The clamp matters when an easing drag is longer than the overshoot, which makes the fraction
  // negative: friction then stays at 0.52.
  const double friction = 0.52 * std::pow(1 - std::clamp(fraction, 0.0, 1.0), 2);
  return offset * friction;
}

// Refusing nothing is what lets the offset pass the edges; resistance comes from
// applyPhysicsToUserOffset instead.
double BouncingScrollPhysics::applyBoundaryConditions(const ScrollMetrics&, double) const { return 0.0; }

std::unique_ptr<ScrollSimulation> BouncingScrollPhysics::createBallisticSimulation(const ScrollMetrics& m,
                                                                                   double velocity) const {
  const Tolerance t = tolerance();
  // Out of range, even a release at zero velocity needs a simulation to come back.
  if (std::abs(velocity) < t.velocity && !m.outOfRange()) return nullptr;
  return std::make_unique<BouncingScrollSimulation>(m.pixels, velocity, m.minScrollExtent,
                                                    std::max(m.minScrollExtent, m.maxScrollExtent), spring(), t);
}

// Keeps an offset that new dimensions left outside; ScrollPosition then starts the ballistic
// motion that returns it.
double BouncingScrollPhysics::adjustPositionForNewDimensions(const ScrollMetrics& m) const { return m.pixels; }

std::unique_ptr<ScrollSimulation> PageScrollPhysics::createBallisticSimulation(const ScrollMetrics& m,
                                                                               double velocity) const {
  // At an edge moving outwards, the edge's own physics decides.
  if ((velocity <= 0 && m.pixels <= m.minScrollExtent) || (velocity >= 0 && m.pixels >= m.maxScrollExtent))
    return ScrollPhysics::createBallisticSimulation(m, velocity);
  const double target = targetPixels(m, velocity);
  // Already resting on the target page, so there is nothing to animate.
  if (target == m.pixels) return nullptr;
  return std::make_unique<SpringScrollSimulation>(spring(), m.pixels, target, velocity, tolerance());
}

// With pages of 400 pixels and an offset of 500, the page is 1.25. A slow release rounds to page
// 1, at 400; a forward fling makes it 1.75 and settles at 800; a backward one makes it 0.75 and
// settles at 400.
double PageScrollPhysics::targetPixels(const ScrollMetrics& m, double velocity) const {
  const double pageExtent = m.viewportDimension * viewportFraction_;
  if (pageExtent <= 0) return m.pixels;
  double page = m.pixels / pageExtent;
  const double threshold = tolerance().velocity;
  if (velocity < -threshold)
    page -= 0.5;
  else if (velocity > threshold)
    page += 0.5;
  // The last page may be cut short: with a maximum of 1000, page 3 at 1200 becomes 1000.
  return std::clamp(std::round(page) * pageExtent, m.minScrollExtent, std::max(m.minScrollExtent, m.maxScrollExtent));
}

ScrollPhysics::Ref defaultScrollPhysics() {
  return std::make_shared<ClampingScrollPhysics>();
}

}  // namespace quillon
