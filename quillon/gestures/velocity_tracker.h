#pragma once

#include <array>
#include <cstdint>

#include "quillon/foundation/geometry.h"

namespace quillon {

struct Velocity {
  Offset pixelsPerSecond;
  bool operator==(const Velocity&) const = default;
};

// Estimates a pointer's velocity from its recent positions by a least-squares line fit.
class VelocityTracker {
 public:
  void addPosition(int64_t timeStampMicros, Offset position);
  // Zero when there are too few recent samples.
  Velocity getVelocity() const;
  void reset() { count_ = 0; }

 private:
  struct Sample {
    int64_t time = 0;
    Offset position;
  };
  static constexpr int kHistory = 20;
  // Samples older than this or after a pause this long say nothing about the current motion.
  static constexpr int64_t kHorizonMicros = 100000;
  static constexpr int64_t kAssumePointerStoppedMicros = 40000;
  std::array<Sample, kHistory> samples_{};
  int index_ = 0;
  int count_ = 0;
};

}  // namespace quillon
