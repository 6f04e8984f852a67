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

  // Writes every file of the revision over the open project and records it as synced with
  // `label`. Every blob is fetched and checked against the manifest's SHA-256 before any file is
  // written, so a platform failure or a blob that does not match leaves the project as it was
  // (false). Files the revision does not list stay; a path that is not a plain project path, or
  // that a link would carry elsewhere, is not written.
  base::Future<bool> checkoutRevision(std::string revisionId, std::string label);

 private:
  base::Future<std::string> currentContentHash_(std::string root);

  ProjectRoot projectRoot_;
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  std::shared_ptr<platform::TovikPlatformClient> client_;
  std::unique_ptr<ProjectSyncCache> cache_;
};

}  // namespace tovik::editor
