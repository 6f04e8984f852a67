/*
 * Runs a callback at once outside a frame or where no binding exists, and otherwise hands it to
 * the scheduler to run after the frame.
 */
#include "editor/core/edit/safe_notification.h"

#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"

namespace tovik::editor {

void notifyAfterFrame(base::LifetimeToken alive, std::function<void()> notify) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) {
    notify();
    return;
  }
  quillon::Scheduler& scheduler = binding->scheduler();
  auto phase = scheduler.schedulerPhase();
  bool inFrame = phase == quillon::SchedulerPhase::transientCallbacks ||
                 phase == quillon::SchedulerPhase::midFrameMicrotasks ||
                 phase == quillon::SchedulerPhase::persistentCallbacks;
  if (!inFrame) {
    notify();
    return;
  }
  // The token is captured by value and asked again once the frame is over, since its owner may end
  // in between.
  scheduler.addPostFrameCallback([alive, notify = std::move(notify)](quillon::FrameDuration) {
    if (alive.alive()) notify();
  });
}

}  // namespace tovik::editor
