#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::app {

// Fetches one blob of the content service by its SHA-256.
class ContentTransport {
 public:
  virtual ~ContentTransport() = default;
  // None for any answer but a success.
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> fetchBlob(const std::string& sha256Hex) = 0;
};

}  // namespace tovik::app
