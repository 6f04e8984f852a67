/*
 * Keeps the first callback registered for a signal with its event; resolve() clears the pending
 * state, then calls it with that stored event.
 */
#include "quillon/gestures/pointer_signal_resolver.h"

namespace quillon {

void PointerSignalResolver::registerCallback(const PointerEvent& event, Callback callback) {
  if (pending_) return;
  pending_ = true;
  event_ = event;
  callback_ = std::move(callback);
}

void PointerSignalResolver::resolve(const PointerEvent& event) {
  if (!pending_) return;
  Callback c = std::move(callback_);
  pending_ = false;
  callback_ = nullptr;
  (void)event;
  c(event_);
}

}  // namespace quillon
