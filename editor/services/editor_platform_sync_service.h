#pragma once

#include <functional>
#include <memory>

#include "platform/client/account_model/platform_sync_service.h"

namespace tovik::platform {
class TovikPlatformClient;
}

namespace tovik::editor {

class LocalEditorFileSystem;
class ProjectSyncCache;

// The open project's cloud link from its project.json, and its snapshot sync: the files that
// take part are pushed and the revision, its label and the content hash kept in the sync cache.
class EditorPlatformSyncService final : public platform::PlatformSyncService {
 public:
  using ProjectRoot = std::function<std::optional<std::string>()>;
  EditorPlatformSyncService(ProjectRoot projectRoot, std::shared_ptr<LocalEditorFileSystem> fileSystem,
                            std::shared_ptr<platform::TovikPlatformClient> client);
  ~EditorPlatformSyncService() override;

  std::optional<std::string> linkedProjectId() const override;
  std::vector<platform::SyncBuildConfiguration> configurations() const override;
  std::optional<platform::SyncBuildConfiguration> configurationNamed(const std::string& name) const override;
  base::Future<bool> hasUnsyncedChanges() override;
  base::Future<std::optional<std::string>> syncedRevisionId() override;
  base::Future<std::optional<std::string>> syncedRevisionLabel() override;
  base::Future<std::optional<std::string>> ensureRevision() override;
  std::optional<std::string> projectSlug() const override;

 private:
  base::Future<std::string> currentContentHash_(std::string root);

  ProjectRoot projectRoot_;
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  std::shared_ptr<platform::TovikPlatformClient> client_;
  std::unique_ptr<ProjectSyncCache> cache_;
};

}  // namespace tovik::editor
