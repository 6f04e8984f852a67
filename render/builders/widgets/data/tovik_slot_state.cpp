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
  const base::LifetimeToken alive = alive_.token();
  tovikAfterFrame([this, alive] {
    if (alive.alive() && mounted()) setState();
  });
}

}  // namespace tovik::render
