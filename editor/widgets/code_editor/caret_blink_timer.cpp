/*
 * Flips the caret's shown flag on a periodic loop timer and notifies listeners whenever the flag
 * changes. Two conditions gate the timer: the editor wants a blink, and the window is active.
 * Either may change first, since start() checks both afresh.
 */
#include "editor/widgets/code_editor/caret_blink_timer.h"

#include "editor/widgets/code_editor/cursor_blink.h"

namespace tovik::editor {

CaretBlinkTimer::CaretBlinkTimer() {
  const auto state = quillon::AppLifecycle::state();
  // An unknown lifecycle state counts as active, so a caret can blink before any state is
  // reported.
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
  // After stop() this arms nothing, because wanted_ is false.
  start();
}

void CaretBlinkTimer::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  notifyListeners();
}

}  // namespace tovik::editor
