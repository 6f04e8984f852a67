#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/snapshot_sync.h"

namespace tovik::platform {

using FileLister = std::function<base::Future<std::vector<std::string>>(const std::string& root)>;
using ByteReader = std::function<base::Future<std::string>(const std::string& path)>;

// The files under `root` that take part in a sync, sorted by their relative paths.
base::Future<std::vector<SyncFile>> collectSyncFiles(std::string root, FileLister lister, ByteReader reader);

// False for empty, absolute, drive-letter and backslash paths, and for paths with an empty or
// ".." segment or a hidden one other than ".well-known".
bool isSyncablePath(const std::string& relative);

// `path` relative to `root` with "/" separators; unchanged when it is not under `root`.
std::string relativeSyncPath(const std::string& root, const std::string& path);

}  // namespace tovik::platform
