#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

class TovikBytesLoaderInterface {
 public:
  virtual ~TovikBytesLoaderInterface() = default;
  // None when the file is missing.
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) = 0;
};

}  // namespace tovik::render
