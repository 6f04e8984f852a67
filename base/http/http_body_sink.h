#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace base {

// Where a successful (2xx) body goes instead of memory: the file is created with its folder and
// replaced, and `onProgress` hears the bytes written so far and the content length (none when
// the answer gives none) after every chunk. Other answers keep their body in the response.
struct HttpBodySink {
  std::string file;
  std::function<void(std::int64_t received, std::optional<std::int64_t> total)> onProgress;
};

}  // namespace base
