#pragma once

#include <memory>

namespace base {

namespace detail {

struct ListenerBase {
  virtual ~ListenerBase() = default;
  bool active = true;
};

class StreamStateBase {
 public:
  virtual ~StreamStateBase() = default;
  virtual void removeListener(const ListenerBase* listener) = 0;
};

}  // namespace detail

// One listener on a Stream. Move-only; the subscription ends when the handle is destroyed or
// cancelled, and no event reaches the listener after that, not even one being delivered.
class StreamSubscription {
 public:
  StreamSubscription() = default;
  StreamSubscription(std::weak_ptr<detail::StreamStateBase> stream,
                     std::shared_ptr<detail::ListenerBase> listener)
      : stream_(std::move(stream)), listener_(std::move(listener)) {}
  ~StreamSubscription() { cancel(); }

  StreamSubscription(StreamSubscription&&) noexcept = default;
  StreamSubscription& operator=(StreamSubscription&& other) noexcept;
  StreamSubscription(const StreamSubscription&) = delete;
  StreamSubscription& operator=(const StreamSubscription&) = delete;

  void cancel();
  // False after cancel and after the stream has closed.
  bool isActive() const { return listener_ && listener_->active; }

 private:
  std::weak_ptr<detail::StreamStateBase> stream_;
  std::shared_ptr<detail::ListenerBase> listener_;
};

}  // namespace base
