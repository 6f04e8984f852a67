#pragma once

// A host object that a program owns and puts in scope for the parts below it, which read the
// innermost one; a test puts its own in scope, so what one test sets does not reach the next.
// Each host type keeps its pointer in one slot of its own source file.

namespace base {

// Puts `host` into `slot` for this object's lifetime; the enclosing host comes back after it.
// Scopes end in the reverse order they began.
template <typename Host>
class HostScope {
 public:
  HostScope(Host*& slot, Host& host) : slot_(slot), enclosing_(slot) { slot_ = &host; }
  ~HostScope() { slot_ = enclosing_; }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  Host*& slot_;
  Host* enclosing_;
};

// The host in scope, else the one a program without a host of its own runs with.
template <typename Host>
Host& hostInScopeOrFallback(Host* inScope) {
  if (inScope) return *inScope;
  static Host* fallback = new Host();  // outlives every static that reads it
  return *fallback;
}

}  // namespace base
