/*
 * Keeps the latest samples in a ring and fits a line through those that belong to the current
 * motion. The velocity is zero when fewer than two such samples remain.
 */
#include "quillon/gestures/velocity_tracker.h"

#include <vector>

namespace quillon {

void VelocityTracker::addPosition(int64_t timeStampMicros, Offset position) {
  index_ = (index_ + 1) % kHistory;
  samples_[index_] = {timeStampMicros, position};
  if (count_ < kHistory) ++count_;
}

Velocity VelocityTracker::getVelocity() const {
  if (count_ == 0) return {};
  std::vector<Sample> recent;
  const Sample newest = samples_[index_];
  Sample previous = newest;
  for (int i = 0; i < count_; ++i) {
    const Sample& s = samples_[(index_ - i + kHistory) % kHistory];
    // Walks from newest to oldest. Samples at 0, 10 and 60 ms leave only the last, as the 50 ms
    // gap counts as a stop.
    if (newest.time - s.time > kHorizonMicros || previous.time - s.time > kAssumePointerStoppedMicros) break;
    recent.push_back(s);
    previous = s;
  }
  if (recent.size() < 2) return {};
  // Fit x(t) and y(t) with straight lines; the slopes are the velocity.
  double st = 0, sx = 0, sy = 0, stt = 0, stx = 0, sty = 0;
  const double n = double(recent.size());
  for (const Sample& s : recent) {
    const double t = double(s.time - newest.time) / 1e6;
    st += t;
    sx += s.position.dx;
    sy += s.position.dy;
    stt += t * t;
    stx += t * s.position.dx;
    sty += t * s.position.dy;
  }
  // Positions 0 and 5 taken 10 ms apart give 0.05 / 0.0001 = 500 pixels per second. The divisor is
  // 0 when all times are equal.
  const double denom = n * stt - st * st;
  if (denom == 0) return {};
  return {Offset{(n * stx - st * sx) / denom, (n * sty - st * sy) / denom}};
}

}  // namespace quillon
