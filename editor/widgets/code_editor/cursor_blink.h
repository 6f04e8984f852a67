#pragma once

#include "base/loop/clock.h"
#include "base/loop/timer.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/services/app_lifecycle.h"

namespace tovik::editor {

// The caret's opacity: it fades from shown to hidden over one period and back, over and over.
// A restart shows the caret fully, so it stays visible while keys are pressed.
class CursorBlink {
 public:
  static constexpr base::Duration kPeriod = std::chrono::milliseconds(530);

  void restart(base::TimePoint now) { start_ = now; }
  // 1.0 fully shown, 0.0 hidden.
  double opacityAt(base::TimePoint now) const;

 private:
  base::TimePoint start_{};
};

// Whether the caret is drawn: it flips on a loop timer once a period while it blinks, so an
// idle editor asks for one small repaint per flip and no frame in between. It holds still, shown,
// while stopped and while the window is not the active one.
class CaretBlinkTimer : public quillon::ChangeNotifier, private quillon::AppLifecycleObserver {
 public:
  CaretBlinkTimer();
  ~CaretBlinkTimer() override;

  bool shown() const { return shown_; }
  bool blinking() const { return timer_.isActive(); }
  // Shows the caret and starts the blink over.
  void restart();
  // Shows the caret and holds it.
  void stop();

 private:
  void didChangeAppLifecycleState(quillon::AppLifecycleState state) override;
  void start();
  void setShown(bool shown);

  base::Timer timer_;
  bool wanted_ = false;
  bool windowActive_ = true;
  bool shown_ = true;
};

}  // namespace tovik::editor
