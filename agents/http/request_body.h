#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace tovik::agents {

// A request's body, written once at its first read, on whichever thread reads it first: the
// request and its log entry share one writing, off the loop.
class RequestBody {
 public:
  explicit RequestBody(std::function<std::string()> write);
  const std::string& text() const;

 private:
  mutable std::function<std::string()> write_;
  mutable std::once_flag once_;
  mutable std::string text_;
};

}  // namespace tovik::agents
