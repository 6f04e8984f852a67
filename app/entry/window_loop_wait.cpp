#include "app/entry/window_loop_wait.h"

#include "base/loop/event_loop_asio.h"

#include <asio/signal_set.hpp>
#include <algorithm>
#include <csignal>
#include <utility>

#include "base/async/lifetime.h"
#include "base/loop/event_loop.h"
#include "base/loop/fd_watch.h"
#include "quillon/embedding/window_host.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"

namespace tovik::app {
namespace {

// After an event, how long the window keeps waking at the frame rate: the input method's answer
// and a focus change the display library holds back for a moment come without display traffic.
constexpr base::Duration kPollAfterEvent = std::chrono::milliseconds(300);
// How often the heap's free room is looked at while it moves (a look walks the heap), and at
// least how long apart a wait starts a look, so that the caret's blink does not wake the loop.
constexpr base::Duration kHeapCheckInterval = std::chrono::milliseconds(500);
constexpr base::Duration kHeapCheckAfterWait = std::chrono::seconds(1);
constexpr base::Duration kHeapCheckAfterInput = std::chrono::seconds(1);

}  // namespace

// A sleeping loop would not see the display library's own signal handling until the next event:
// the signals that end the window wake it here instead.
struct WindowLoopWait::Signals {
  Signals(base::EventLoop& loop, bool interrupt, std::function<void()> onSignal)
      : set(base::ioContextOf(loop), SIGTERM), onSignal(std::move(onSignal)) {
    if (interrupt) set.add(SIGINT);
    listen();
  }
  ~Signals() {
    std::error_code ignored;
    set.cancel(ignored);
  }
  void listen() {
    set.async_wait([this, alive = alive.token()](const std::error_code& error, int) {
      if (error || alive.ended()) return;
      listen();
      onSignal();
    });
  }
  asio::signal_set set;
  std::function<void()> onSignal;
  base::Lifetime alive;
};

WindowLoopWait::WindowLoopWait(base::EventLoop& loop, quillon::WindowHost& host, Options options)
    : loop_(loop), host_(host), options_(options), descriptor_(host.eventDescriptor()) {
  signals_ = std::make_unique<Signals>(loop, options.interruptCloses, [this] {
    host_.requestClose();
    wake();
  });
  // One watch for the window's life: a watch on a duplicate of the display's descriptor made and
  // closed per wait would leave its registration behind in the poller (the original stays open).
  // What arrives is read into the window's queue at once, so the descriptor does not stay ready
  // while a frame runs the loop's ready work.
  if (descriptor_) {
    display_ = std::make_unique<base::FdWatch>(loop, *descriptor_, base::IoEvent::readable, [this] {
      if (host_.hasPendingEvents()) wake();
    });
  }
}

WindowLoopWait::~WindowLoopWait() = default;

base::TimePoint WindowLoopWait::frameDueAt() const {
  // A key waits for no interval: the frame that shows it comes as soon as the loop is free, or a
  // letter typed while a reply streams would wait out the interval after every long frame.
  if (!lastFrame_ || host_.binding().keyAwaitsFrame()) return base::TimePoint{};
  return *lastFrame_ + options_.frameInterval;
}

bool WindowLoopWait::frameDue() const {
  return host_.binding().scheduler().hasScheduledFrame() && loop_.now() >= frameDueAt();
}

void WindowLoopWait::frameShown() { lastFrame_ = loop_.now(); }

void WindowLoopWait::frameScheduled() {
  if (waiting_) startFrameTimer();
}

void WindowLoopWait::startFrameTimer() {
  const base::Duration delay = std::max(base::Duration::zero(), frameDueAt() - loop_.now());
  frameTimer_ = base::Timer(delay, [this] { wake(); });
}

void WindowLoopWait::armHeapCheck() {
  heapCheck_ = base::Timer(kHeapCheckInterval, [this] {
    // The walk over the heap takes tens of milliseconds with a large document: not between two
    // letters of someone typing, but once the input went quiet.
    if (loop_.now() < lastEvent_ + kHeapCheckAfterInput) {
      armHeapCheck();
      return;
    }
    lastHeapCheck_ = loop_.now();
    if (heap_.check()) armHeapCheck();
  });
}

void WindowLoopWait::wake() {
  woken_ = true;
  if (waiting_) loop_.stop();
}

void WindowLoopWait::waitForWork() {
  if (std::exchange(woken_, false)) return;
  if (host_.hasPendingEvents()) return;
  const base::TimePoint now = loop_.now();
  if (host_.eventsHandled() != eventsSeen_) {
    eventsSeen_ = host_.eventsHandled();
    pollUntil_ = now + kPollAfterEvent;
    lastEvent_ = now;
  }
  if (host_.binding().scheduler().hasScheduledFrame()) {
    if (now >= frameDueAt()) return;
    startFrameTimer();
  }
  base::Timer poll;
  if (!descriptor_ || now < pollUntil_) poll = base::Timer(options_.frameInterval, [this] { wake(); });
  if (!heapCheck_.isActive() && now >= lastHeapCheck_ + kHeapCheckAfterWait) armHeapCheck();
  waiting_ = true;
  loop_.run();
  waiting_ = false;
  woken_ = false;
  frameTimer_.cancel();
}

}  // namespace tovik::app
