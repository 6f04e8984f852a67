#pragma once

#include "base/loop/timer.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/services/app_lifecycle.h"

namespace tovik::editor {

// Whether the caret is drawn: it flips on a loop timer every half period while it blinks, so an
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
