#pragma once

// A weak token of an owner. The owner keeps a `Lifetime`; whatever runs after it may have gone (a
// continuation, a posted task, a callback handed to a service) keeps a token and asks it. The
// owner's end comes with its destruction or earlier with `end()` (a view that is disposed before it
// is destroyed). A token is only read on the owner's thread, or where the owner's end is awaited.

#include <memory>

namespace base {

class LifetimeToken {
 public:
  // A token of no owner: always ended.
  LifetimeToken() = default;
  [[nodiscard]] bool alive() const { return !owner_.expired(); }
  [[nodiscard]] bool ended() const { return owner_.expired(); }

 private:
  friend class Lifetime;
  explicit LifetimeToken(std::weak_ptr<const void> owner) : owner_(std::move(owner)) {}
  std::weak_ptr<const void> owner_;
};

class Lifetime {
 public:
  Lifetime() = default;
  // A copied owner is another owner: its lifetime is its own.
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() = default;

  [[nodiscard]] LifetimeToken token() const { return LifetimeToken(flag_); }
  // The tokens handed out so far, and any asked for later, report the owner gone.
  void end() { flag_.reset(); }

 private:
  std::shared_ptr<const int> flag_ = std::make_shared<const int>(0);
};

}  // namespace base
