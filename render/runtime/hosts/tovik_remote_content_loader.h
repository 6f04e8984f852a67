#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

// A data loader whose files may also be fetched from the project's remote content when the local copy is
// missing (the content runtime's loader).
class TovikRemoteContentLoader {
 public:
  virtual ~TovikRemoteContentLoader() = default;
  // None when the remote content has no such file or cannot be reached.
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> fetchRemote(const std::string& path) = 0;
};

}  // namespace tovik::render
