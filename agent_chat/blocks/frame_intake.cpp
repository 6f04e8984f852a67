#include "agent_chat/blocks/frame_intake.h"

#include <algorithm>

namespace tovik::agent_chat {

void FrameIntake::frameCost(std::size_t taken, std::chrono::microseconds cost) {
  if (taken == 0) return;
  // What the budget would have taken at this frame's rate, growing at most twofold a frame so
  // that one cheap frame does not make the next one long.
  const double fits = cost.count() > 0 ? double(taken) * double(kBudget.count()) / double(cost.count())
                                       : double(kMostBytes);
  bytes_ = std::clamp(std::min(std::size_t(fits), 2 * bytes_), kFewestBytes, kMostBytes);
}

}  // namespace tovik::agent_chat
