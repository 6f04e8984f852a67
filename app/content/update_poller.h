#pragma once

#include <functional>

#include "app/content/content_update_schedule.h"
#include "base/loop/event_loop.h"

namespace tovik::app {

// Runs its callback whenever the schedule is due, only between `resume` and `suspend`; a check
// is never waited for, so a slow one does not hold back the next.
class UpdatePoller {
 public:
  explicit UpdatePoller(std::function<void()> callback) : callback_(std::move(callback)) {}
  ~UpdatePoller();
  UpdatePoller(const UpdatePoller&) = delete;
  UpdatePoller& operator=(const UpdatePoller&) = delete;

  // Takes the schedule; a running timer is armed again for it.
  void follow(UpdateSchedule schedule);
  void resume();
  void suspend();

  bool running() const { return timer_ != 0; }
  const UpdateSchedule& schedule() const { return schedule_; }

 private:
  void arm_();
  void ask_();

  std::function<void()> callback_;
  UpdateSchedule schedule_;
  base::TimerId timer_ = 0;
};

}  // namespace tovik::app
