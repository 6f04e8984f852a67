#include "editor/plugin/studio_exit_signal.h"

#include <asio/signal_set.hpp>
#include <csignal>

#include "base/loop/event_loop_asio.h"
#include "base/loop/loop_end_watch.h"

namespace tovik::editor {

struct StudioExitSignal::Impl : std::enable_shared_from_this<StudioExitSignal::Impl> {
  Impl(base::EventLoop& loop, std::function<void()> callback)
      : signals(std::make_unique<asio::signal_set>(base::ioContextOf(loop), SIGINT)),
        onInterrupt(std::move(callback)),
        loopEnd(loop, [this] { release(); }) {}

  ~Impl() { release(); }

  void wait() {
    if (!signals) return;
    // A signal already delivered cannot be recalled by cancelling: the handler checks that its
    // owner still exists before it reaches back.
    signals->async_wait([weak = weak_from_this()](const std::error_code& error, int) {
      const std::shared_ptr<Impl> self = weak.lock();
      if (error || !self) return;
      self->wait();
      if (self->onInterrupt) self->onInterrupt();
    });
  }

  // The signal set belongs to the loop's I/O context: it goes before the loop does.
  void release() {
    if (!signals) return;
    std::error_code ignored;
    signals->cancel(ignored);
    signals.reset();
  }

  std::unique_ptr<asio::signal_set> signals;
  std::function<void()> onInterrupt;
  base::LoopEndWatch loopEnd;
};

StudioExitSignal::StudioExitSignal(base::EventLoop& loop, std::function<void()> onInterrupt)
    : impl_(std::make_shared<Impl>(loop, std::move(onInterrupt))) {
  impl_->wait();
}

StudioExitSignal::~StudioExitSignal() = default;

}  // namespace tovik::editor
