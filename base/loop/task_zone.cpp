#include "base/loop/task_zone.h"

#include <utility>

namespace base {
namespace {

std::shared_ptr<TaskZone>& currentTaskZoneSlot() {
  thread_local std::shared_ptr<TaskZone> zone;
  return zone;
}

}  // namespace

std::shared_ptr<TaskZone> TaskZone::current() { return currentTaskZoneSlot(); }

TaskZone::Scope::Scope(std::shared_ptr<TaskZone> zone) : previous_(std::exchange(currentTaskZoneSlot(), std::move(zone))) {}

TaskZone::Scope::~Scope() { currentTaskZoneSlot() = std::move(previous_); }

UniqueFunction<void()> bindToCurrentZone(UniqueFunction<void()> task) {
  const std::shared_ptr<TaskZone>& zone = currentTaskZoneSlot();
  if (!zone) return task;
  return [weak = std::weak_ptr<TaskZone>(zone), task = std::move(task)]() mutable {
    if (const std::shared_ptr<TaskZone> living = weak.lock()) living->run(task);
  };
}

std::function<void()> bindToCurrentZone(std::function<void()> callback) {
  const std::shared_ptr<TaskZone>& zone = currentTaskZoneSlot();
  if (!zone) return callback;
  return [weak = std::weak_ptr<TaskZone>(zone), callback = std::move(callback)] {
    const std::shared_ptr<TaskZone> living = weak.lock();
    if (!living) return;
    UniqueFunction<void()> once = [&callback] { callback(); };
    living->run(once);
  };
}

}  // namespace base
