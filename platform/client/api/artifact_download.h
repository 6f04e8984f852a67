#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {

using DownloadProgress = std::function<void(std::int64_t received, std::optional<std::int64_t> total)>;

// Downloads `url` (https, or http to loopback; no platform headers) into a temporary file beside
// `path`, renamed over it only once complete, so a failed transfer leaves the old file as it was.
// Non-2xx answers throw PlatformApiException with the detail "artifact download"; a transfer or
// file failure throws PlatformApiException with status 0 and the failure's text.
base::Future<void> downloadArtifact(base::HttpClient& client, std::string url, std::string path,
                                    DownloadProgress onProgress);

}  // namespace tovik::platform
