#pragma once

#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::render {

// Implementations swallow their failures: `get` gives none, `set` and `clear` do nothing.
class TovikCacheInterface {
 public:
  virtual ~TovikCacheInterface() = default;
  virtual base::Future<std::optional<std::string>> get(const std::string& key) = 0;
  virtual base::Future<void> set(const std::string& key, const std::string& text) = 0;
  virtual base::Future<void> clear() = 0;
};

}  // namespace tovik::render
