#include "agents/coding_agent/loop_delay.h"

#include <memory>

#include "base/loop/timer.h"

namespace tovik::agents {

base::Future<void> loopDelay(base::Duration duration) {
  struct Wait {
    base::Promise<void> done;
    base::Timer timer;
  };
  auto wait = std::make_shared<Wait>();
  base::Future<void> future = wait->done.future();
  // The loop holds the callback, and with it the wait, until the timer fires.
  wait->timer = base::Timer(duration, [wait] { wait->done.setValue(); });
  return future;
}

}  // namespace tovik::agents
