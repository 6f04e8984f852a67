#pragma once

#include <functional>
#include <memory>

namespace base {
class EventLoop;
}

namespace tovik::editor {

// Delivers SIGINT to the event loop as a call, so Control+C in a terminal runs the studio's
// cleanup instead of killing it mid-write. While one exists, SIGINT no longer ends the process.
// A signal waiting to be delivered when the owner or the loop goes is dropped.
class StudioExitSignal {
 public:
  StudioExitSignal(base::EventLoop& loop, std::function<void()> onInterrupt);
  ~StudioExitSignal();
  StudioExitSignal(const StudioExitSignal&) = delete;
  StudioExitSignal& operator=(const StudioExitSignal&) = delete;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace tovik::editor
