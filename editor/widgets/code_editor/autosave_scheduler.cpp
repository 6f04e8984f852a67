/*
 * Delays saves until edits pause and remembers the latest save so that a flush can wait for it.
 * Saves started here and those begun elsewhere both go through `track`, which stores the future
 * and clears it on completion. The object must be owned by a shared_ptr, as its callbacks hold
 * weak references and a flush holds a shared one.
 */
#include "editor/widgets/code_editor/autosave_scheduler.h"

#include <utility>

namespace tovik::editor {

AutosaveScheduler::AutosaveScheduler(std::function<bool()> shouldSave,
                                     std::function<base::Future<bool>()> save)
    : shouldSave_(std::move(shouldSave)), save_(std::move(save)) {}

void AutosaveScheduler::schedule() {
  if (disposed_) return;
  debouncer_.run([weak = weak_from_this()] {
    auto self = weak.lock();
    // Checked when the delay ends, not when it was scheduled, as the document may have been saved
    // or the scheduler disposed meanwhile.
    if (!self || self->disposed_ || !self->shouldSave_()) return;
    (void)self->runSave();
  });
}

base::Future<bool> AutosaveScheduler::runSave() {
  base::Future<bool> save = save_();
  track(save);
  return save;
}

void AutosaveScheduler::track(base::Future<bool> save) {
  const std::uint64_t id = ++pendingId_;
  pendingSave_ = save;
  (void)clearWhenDone(weak_from_this(), std::move(save), id);
}

base::Future<void> AutosaveScheduler::clearWhenDone(std::weak_ptr<AutosaveScheduler> self,
                                                    base::Future<bool> save, std::uint64_t id) {
  try {
    (void)co_await save;
  } catch (...) {
    // The document reports its own write failures.
  }
  // Only the latest save clears the slot: if save 2 is tracked while save 1 runs, save 1 ends with
  // id 1 against pendingId_ 2 and leaves it alone.
  if (auto scheduler = self.lock(); scheduler && scheduler->pendingId_ == id) scheduler->pendingSave_.reset();
}

base::Future<bool> AutosaveScheduler::flush() { return flushSteps(shared_from_this()); }

base::Future<bool> AutosaveScheduler::flushSteps(std::shared_ptr<AutosaveScheduler> self) {
  self->debouncer_.cancel();
  // A loop, since another save may be tracked during the wait. A failed one is swallowed, and the
  // flush goes on to its own save.
  while (self->pendingSave_) {
    const base::Future<bool> running = *self->pendingSave_;
    try {
      (void)co_await running;
    } catch (...) {
    }
    // A finished write whose completion has not cleared it yet.
    if (self->pendingSave_ && self->pendingSave_->isReady()) self->pendingSave_.reset();
  }
  if (self->disposed_) co_return false;
  // False here means that no new save was started, even if the one waited for succeeded.
  if (!self->shouldSave_()) co_return false;
  co_return co_await self->runSave();
}

void AutosaveScheduler::cancel() { debouncer_.cancel(); }

base::Future<bool> AutosaveScheduler::trackExternalSave(base::Future<bool> save) {
  debouncer_.cancel();
  track(save);
  return save;
}

void AutosaveScheduler::dispose() {
  // Stops later schedules and flushes from saving, but a save already running goes on.
  disposed_ = true;
  debouncer_.cancel();
}

}  // namespace tovik::editor
