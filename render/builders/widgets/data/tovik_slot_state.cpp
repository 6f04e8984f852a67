#include "render/builders/widgets/data/tovik_slot_state.h"

#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::render {

void TovikSlotState::toState(TovikAsyncState state) {
  if (state == state_) return;
  state_ = state;
  if (!mounted()) return;
  if (!tovikInLayoutOrPaint()) {
    setState();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  tovikAfterFrame([this, alive] {
    if (!alive.expired() && mounted()) setState();
  });
}

}  // namespace tovik::render
