#include "editor/plugin/studio_exit_signal.h"

#include <asio/signal_set.hpp>
#include <csignal>

#include "base/loop/event_loop_asio.h"

namespace tovik::editor {

struct StudioExitSignal::Impl {
  Impl(asio::io_context& context, std::function<void()> callback)
      : signals(context, SIGINT), onInterrupt(std::move(callback)) {}

  void wait() {
    signals.async_wait([this](const std::error_code& error, int) {
      if (error) return;
      wait();
      if (onInterrupt) onInterrupt();
    });
  }

  asio::signal_set signals;
  std::function<void()> onInterrupt;
};

StudioExitSignal::StudioExitSignal(base::EventLoop& loop, std::function<void()> onInterrupt)
    : impl_(std::make_unique<Impl>(base::ioContextOf(loop), std::move(onInterrupt))) {
  impl_->wait();
}

StudioExitSignal::~StudioExitSignal() {
  std::error_code ignored;
  impl_->signals.cancel(ignored);
}

}  // namespace tovik::editor
