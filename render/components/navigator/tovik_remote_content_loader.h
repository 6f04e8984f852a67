#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

// A data loader that can also fetch a project file from the project's remote content.
class TovikRemoteContentLoader {
 public:
  virtual ~TovikRemoteContentLoader() = default;
  // None when the remote content has no such file or cannot be reached.
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> fetchRemote(const std::string& path) = 0;
};

}  // namespace tovik::render
