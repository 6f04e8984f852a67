#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

// A project file read as bytes or as text; none (or a thrown error) when it cannot be read.
using TovikLoadBytes = std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(const std::string& path)>;
using TovikLoadString = std::function<base::Future<std::optional<std::string>>(const std::string& path)>;

}  // namespace tovik::render
