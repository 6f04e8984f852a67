#include "render/builders/widgets/logic/periodic_scheduler.h"

namespace tovik::render {

void Scheduler::run(std::function<void()> action, base::Duration interval) {
  timer_.cancel();
  timer_ = base::Timer::periodic(interval, [action = std::move(action)] { action(); });
}

}  // namespace tovik::render
