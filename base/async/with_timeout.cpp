#include "base/async/with_timeout.h"

namespace base::detail {

TimeoutError makeTimeoutError(Duration timeout) {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  return TimeoutError("Timed out after " + std::to_string(milliseconds) + " ms");
}

}  // namespace base::detail
