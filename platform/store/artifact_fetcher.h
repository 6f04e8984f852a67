/*
 * Declares the interface through which a download to a file is started, its end awaited through a
 * future and its progress reported to a callback.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::platform {

using FetchProgress = std::function<void(std::int64_t received, std::optional<std::int64_t> total)>;

// Downloads a URL's body into a file.
class ArtifactFetcher {
 public:
  virtual ~ArtifactFetcher() = default;
  // Without onProgress the callback is an empty std::function, which throws when called, so
  // implementations must test it first.
  virtual base::Future<void> download(std::string url, std::string file, FetchProgress onProgress = {}) = 0;
};

}  // namespace tovik::platform
