#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// Which cloud revision the project folder was last synchronised with.
struct SyncCacheData {
  std::optional<std::string> lastSyncedRevisionId;
  std::optional<std::string> revisionLabel;
  std::optional<std::string> contentHash;

  bool operator==(const SyncCacheData&) const = default;
};

// ".tovik/sync.json" of a project: only the keys that are set, two-space indentation, a final
// line feed. A missing or broken file reads as the empty value.
// survives-wait(this): the platform sync service makes it with itself and keeps it for the
// studio's whole run.
class ProjectSyncCache {
 public:
  explicit ProjectSyncCache(std::shared_ptr<LocalEditorFileSystem> fileSystem = nullptr);

  base::Future<SyncCacheData> read(const std::string& projectRoot) const;
  // Failures reach the caller.
  base::Future<void> write(const std::string& projectRoot, const SyncCacheData& data) const;
  static std::string filePath(const std::string& projectRoot) { return projectRoot + "/.tovik/sync.json"; }

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
};

}  // namespace tovik::editor
