#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "platform/store/artifact_fetcher.h"

namespace tovik::platform {

// A manifest ref → the manifest's text.
using ManifestSource = std::function<base::Future<std::string>(std::string ref)>;

// Downloads "<base>/<ref>" (one trailing "/" of the base dropped) through a temporary file in the
// system's temporary folder, removed afterwards.
ManifestSource urlManifestRefSource(std::string baseUrl, std::shared_ptr<ArtifactFetcher> fetcher);

// Microseconds since the epoch, never the same twice in this process, for names of temporary files.
std::int64_t uniqueFileMicros();

}  // namespace tovik::platform
