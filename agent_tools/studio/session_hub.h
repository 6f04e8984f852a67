#pragma once

// Where one kind of part on screen registers its typed session while it lives: the newest
// registration holds the hub, and an older one that ends later leaves its successor in place.

#include <memory>
#include <utility>

namespace tovik::agent_tools {

template <typename Session>
class SessionRegistration;

template <typename Session>
class SessionHub {
 public:
  SessionHub() : slot_(std::make_shared<Slot>()) {}
  [[nodiscard]] Session* current() const { return slot_->session; }
  [[nodiscard]] SessionRegistration<Session> enroll(Session& session) {
    slot_->session = &session;
    return SessionRegistration<Session>(slot_, &session);
  }

 private:
  struct Slot {
    Session* session = nullptr;
  };
  friend class SessionRegistration<Session>;
  std::shared_ptr<Slot> slot_;
};

template <typename Session>
class SessionRegistration {
 public:
  SessionRegistration() = default;
  SessionRegistration(SessionRegistration&& other) noexcept
      : slot_(std::move(other.slot_)), session_(std::exchange(other.session_, nullptr)) {}
  SessionRegistration& operator=(SessionRegistration&& other) noexcept {
    if (this == &other) return *this;
    reset();
    slot_ = std::move(other.slot_);
    session_ = std::exchange(other.session_, nullptr);
    return *this;
  }
  SessionRegistration(const SessionRegistration&) = delete;
  SessionRegistration& operator=(const SessionRegistration&) = delete;
  ~SessionRegistration() { reset(); }

  // Whether this registration's session is still the hub's current one.
  [[nodiscard]] bool holds() const {
    const auto slot = slot_.lock();
    return slot && session_ && slot->session == session_;
  }
  void reset() {
    if (const auto slot = slot_.lock(); slot && slot->session == session_) slot->session = nullptr;
    slot_.reset();
    session_ = nullptr;
  }

 private:
  using Slot = typename SessionHub<Session>::Slot;
  friend class SessionHub<Session>;
  SessionRegistration(std::weak_ptr<Slot> slot, Session* session)
      : slot_(std::move(slot)), session_(session) {}
  std::weak_ptr<Slot> slot_;
  Session* session_ = nullptr;
};

}  // namespace tovik::agent_tools
