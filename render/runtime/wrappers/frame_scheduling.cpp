/*
 * Wraps the toolkit binding's scheduler for code that must know where in a frame it runs or must
 * put work off. With no binding, the two queries answer false and the two scheduling calls run
 * their work before returning, so a caller's own state must be ready before the call.
 */
#include "render/runtime/wrappers/frame_scheduling.h"

#include "quillon/views/binding.h"

namespace tovik::render {

bool tovikInLayoutOrPaint() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  // This phase includes the build pass, so a caller that means layout and paint alone must also
  // check that tovikInFrameBuild is false.
  return binding && binding->scheduler().schedulerPhase() == quillon::SchedulerPhase::persistentCallbacks;
}

bool tovikInFrameBuild() {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  return binding && binding->inFrameBuild();
}

void tovikAfterFrame(std::function<void()> callback) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) {
    callback();
    return;
  }
  binding->scheduler().addPostFrameCallback(
      [callback = std::move(callback)](quillon::FrameDuration) { callback(); });
}

void tovikScheduleMicrotask(std::function<void()> task) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) {
    task();
    return;
  }
  binding->scheduler().scheduleMicrotask(std::move(task));
}

}  // namespace tovik::render
