#pragma once

// A host object that a program owns and puts in scope for the parts below it, which read the
// innermost one; a test puts its own in scope, so what one test sets does not reach the next.

namespace base {

// Where the host of one type in scope is kept: one slot per host type in the program.
template <typename Host>
Host*& hostSlot() {
  static Host* inScope = nullptr;
  return inScope;
}

// Puts `host` in scope for this object's lifetime; the enclosing host comes back after it.
// Scopes end in the reverse order they began.
template <typename Host>
class HostScope {
 public:
  explicit HostScope(Host& host) : enclosing_(hostSlot<Host>()) { hostSlot<Host>() = &host; }
  ~HostScope() { hostSlot<Host>() = enclosing_; }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  Host* enclosing_;
};

// The host in scope, else the one a program without a host of its own runs with.
template <typename Host>
Host& hostInScope() {
  if (Host* inScope = hostSlot<Host>()) return *inScope;
  static Host* fallback = new Host();  // outlives every static that reads it
  return *fallback;
}

}  // namespace base
