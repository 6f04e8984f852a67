/*
 * Offers two caret blinks: CursorBlink computes a smooth fade from the time since its start, and
 * CaretBlinkTimer flips a flag on a timer and notifies its listeners. The timer runs only while a
 * blink is wanted and the window is active.
 */
#include "editor/widgets/code_editor/cursor_blink.h"

#include "base/loop/event_loop.h"

namespace tovik::editor {

double CursorBlink::opacityAt(base::TimePoint now) const {
  if (now <= start_) return 1.0;
  const auto period = kPeriod.count();
  // A full cycle is two periods. At 795 ms the phase is 1.5, so the opacity is 0.5 and rising.
  const auto elapsed = (now - start_).count() % (2 * period);
  const double phase = static_cast<double>(elapsed) / static_cast<double>(period);
  // Forward 1 -> 0, then in reverse 0 -> 1.
  return phase <= 1.0 ? 1.0 - phase : phase - 1.0;
}

CaretBlinkTimer::CaretBlinkTimer() {
  const auto state = quillon::AppLifecycle::state();
  // A state not yet known counts as active.
  windowActive_ = !state || *state == quillon::AppLifecycleState::resumed;
  quillon::AppLifecycle::addObserver(this);
}

CaretBlinkTimer::~CaretBlinkTimer() { quillon::AppLifecycle::removeObserver(this); }

void CaretBlinkTimer::restart() {
  wanted_ = true;
  setShown(true);
  start();
}

void CaretBlinkTimer::stop() {
  wanted_ = false;
  timer_.cancel();
  setShown(true);
}

void CaretBlinkTimer::start() {
  timer_.cancel();
  // Without an event loop there is no clock to blink on: the caret stays shown.
  if (!wanted_ || !windowActive_ || !base::EventLoop::currentOrNull()) return;
  timer_ = base::Timer::periodic(CursorBlink::kPeriod, [this] { setShown(!shown_); });
}

void CaretBlinkTimer::didChangeAppLifecycleState(quillon::AppLifecycleState state) {
  const bool active = state == quillon::AppLifecycleState::resumed;
  if (active == windowActive_) return;
  windowActive_ = active;
  setShown(true);
  // Resuming blinks again only if restart was the last request; after stop, wanted_ is false and
  // start just cancels.
  start();
}

void CaretBlinkTimer::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  notifyListeners();
}

}  // namespace tovik::editor
