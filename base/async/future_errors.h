#pragma once

#include <stdexcept>
#include <string>

namespace base {

// The error of a future whose promise was destroyed without being completed.
class BrokenPromise : public std::runtime_error {
 public:
  BrokenPromise() : std::runtime_error("Promise was destroyed without a result") {}
};

// The error of a future that did not complete within its time-out (withTimeout).
class TimeoutError : public std::runtime_error {
 public:
  explicit TimeoutError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace base
