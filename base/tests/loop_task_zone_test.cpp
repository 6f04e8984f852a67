#include "base/loop/task_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"

namespace base {
namespace loop_task_zone_test {

// Notes which zone each piece of work ran in.
class NamedZone final : public TaskZone {
 public:
  NamedZone(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void run(UniqueFunction<void()>& work) override {
    Scope scope(self.lock());
    log_.push_back("enter " + name_);
    work();
    log_.push_back("leave " + name_);
  }
  std::weak_ptr<TaskZone> self;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

std::shared_ptr<NamedZone> namedZone(const std::string& name, std::vector<std::string>& log) {
  auto zone = std::make_shared<NamedZone>(name, log);
  zone->self = zone;
  return zone;
}

TEST(TaskZone, WorkHandedOverInsideAZoneRunsInsideItAgain) {
  EventLoop loop;
  std::vector<std::string> log;
  auto guest = namedZone("guest", log);
  std::map<std::string, bool> inGuest;
  auto note = [&](const std::string& name) { inGuest[name] = TaskZone::current() == guest; };
  {
    TaskZone::Scope scope(guest);
    loop.post([&] {
      note("task");
      // What the zone's work hands over stays in the zone.
      loop.post([&] { note("nested task"); });
    });
    loop.scheduleMicrotask([&] { note("microtask"); });
    loop.startTimer(std::chrono::milliseconds(0), [&] { note("timer"); });
  }
  loop.post([&] { note("studio task"); });
  loop.runUntilIdle();
  const std::map<std::string, bool> expected{
      {"task", true}, {"nested task", true}, {"microtask", true}, {"timer", true}, {"studio task", false}};
  EXPECT_EQ(inGuest, expected);
  EXPECT_EQ(std::count(log.begin(), log.end(), "enter guest"), 4);
  EXPECT_EQ(TaskZone::current(), nullptr);
}

TEST(TaskZone, TheWorkOfAZoneThatIsGoneIsDropped) {
  EventLoop loop;
  std::vector<std::string> log;
  auto guest = namedZone("guest", log);
  {
    TaskZone::Scope scope(guest);
    loop.post([&] { log.push_back("guest task"); });
    {
      TaskZone::Scope none(nullptr);
      loop.post([&] { log.push_back("handed to the studio"); });
    }
  }
  guest.reset();
  loop.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"handed to the studio"}));
}

}  // namespace loop_task_zone_test
}  // namespace base
