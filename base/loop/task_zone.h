#pragma once

#include <functional>
#include <memory>

#include "base/loop/unique_function.h"

namespace base {

// One program among several that share a thread's loop (the studio and a guest inside it).
// Work handed to the loop while a zone is current (tasks, microtasks, timers, I/O callbacks)
// runs inside that zone again, so a continuation finds its own program's state in place; the
// work of a zone that is gone is dropped. Work handed over outside any zone runs as before.
class TaskZone {
 public:
  virtual ~TaskZone() = default;

  // Runs `work` with this zone's state in place (and the zone current).
  virtual void run(UniqueFunction<void()>& work) = 0;

  // The zone of the work running now on this thread, or null.
  static std::shared_ptr<TaskZone> current();

  // Makes `zone` (null: none) current for its lifetime.
  class Scope {
   public:
    explicit Scope(std::shared_ptr<TaskZone> zone);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<TaskZone> previous_;
  };
};

// `task` bound to the current zone; unchanged outside any zone.
UniqueFunction<void()> bindToCurrentZone(UniqueFunction<void()> task);
std::function<void()> bindToCurrentZone(std::function<void()> callback);

}  // namespace base
