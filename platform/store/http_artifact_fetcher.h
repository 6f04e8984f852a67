#pragma once

#include <chrono>
#include <memory>

#include "platform/store/artifact_fetcher.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {

// GETs over an HTTP client, the body streamed to the file; no redirect is followed, and a
// source that sends no byte for 30 s is given up.
class HttpArtifactFetcher final : public ArtifactFetcher {
 public:
  static constexpr std::chrono::seconds kStallTimeout{30};

  explicit HttpArtifactFetcher(std::shared_ptr<base::HttpClient> client,
                               std::chrono::seconds stallTimeout = kStallTimeout);
  // Fails with HttpError "GET <url> → <status>" for any status but 200.
  base::Future<void> download(std::string url, std::string file, FetchProgress onProgress = {}) override;

 private:
  std::shared_ptr<base::HttpClient> client_;
  std::chrono::seconds stallTimeout_;
};

}  // namespace tovik::platform
