#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "base/async/lifetime.h"
#include "platform/client/account_model/platform_sync_service.h"
#include "platform/client/account_model/platform_sync_state.h"
#include "platform/client/account_model/project_list_item.h"
#include "platform/client/api/project_views.h"
#include "project/manifest/project_manifest.h"
#include "quillon/foundation/change_notifier.h"

namespace base {
class HttpClient;
}

namespace tovik::platform {
class TovikPlatformClient;
}

namespace tovik::analysis {
class BuilderRegistry;
struct RuntimeStamp;
}  // namespace tovik::analysis

namespace tovik::editor {

class LocalEditorFileSystem;
class ProjectSyncCache;

// What a download into a new folder links it to.
struct CloudProjectLink {
  std::string projectId;
  std::optional<std::string> orgId, name, slug, contentBaseUrl;
};

// The open project's cloud link from its project.json, and its snapshot sync: the files that
// take part are pushed and the revision, its label and the content hash kept in the sync cache.
// Also brings revisions back to disk, lists the catalogue and keeps the linked project's owner
// and the domains its site serves.
// survives-wait(this): made once, as the studio attaches its first project, and kept for the studio's whole run.
class EditorPlatformSyncService final : public platform::PlatformSyncService {
 public:
  using ProjectRoot = std::function<std::optional<std::string>()>;
  using Progress = std::function<void(std::int64_t written, std::int64_t total)>;
  using RegistryProvider = std::function<std::shared_ptr<const analysis::BuilderRegistry>()>;
  // `pathChanges`, when given, tells of a new open project: the states go back to idle and the
  // new project's marker, once read, shows its last revision. `siteClient` asks sites about
  // themselves (a default client when none).
  EditorPlatformSyncService(ProjectRoot projectRoot, std::shared_ptr<LocalEditorFileSystem> fileSystem,
                            std::shared_ptr<platform::TovikPlatformClient> client,
                            quillon::Listenable* pathChanges = nullptr,
                            std::shared_ptr<base::HttpClient> siteClient = nullptr);
  ~EditorPlatformSyncService() override;

  std::optional<std::string> linkedProjectId() const override;
  std::vector<platform::SyncBuildConfiguration> configurations() const override;
  std::optional<platform::SyncBuildConfiguration> configurationNamed(const std::string& name) const override;
  base::Future<bool> hasUnsyncedChanges() override;
  base::Future<std::optional<std::string>> syncedRevisionId() override;
  base::Future<std::optional<std::string>> syncedRevisionLabel() override;
  base::Future<std::optional<std::string>> ensureRevision() override;
  std::optional<std::string> projectSlug() const override;

  // Pushes the open project as a new revision; none (and the error in `state`) when not linked
  // or refused by the platform.
  base::Future<std::optional<platform::RevisionSummary>> sync();
  base::Future<std::optional<std::string>> localContentHash();
  // The vocabulary the runtime requirement is computed against; none gives empty versions.
  void setRegistryProvider(RegistryProvider provider) { registry_ = std::move(provider); }
  // Saves the open project's manifest (the window's project service, which publishes it);
  // without one project.json is written here.
  using ManifestSaver = std::function<base::Future<void>(project::ProjectManifest)>;
  void setManifestSaver(ManifestSaver saver) { saveManifest_ = std::move(saver); }
  // Stamps the minimum runtime the open project's documents need into its manifest, saving it
  // when `persist` and the stamp changed; none without an open project or manifest.
  base::Future<std::optional<analysis::RuntimeStamp>> restampRuntimeRequirement(bool persist = true);

  // Writes every file of the revision over the open project and records it as synced with
  // `label`. Every blob is fetched and checked against the manifest's SHA-256 before any file is
  // written, so a platform failure or a blob that does not match leaves the project as it was
  // (false). Files the revision does not list stay; a path that is not a plain project path, or
  // that a link would carry elsewhere, is not written.
  base::Future<bool> checkoutRevision(std::string revisionId, std::string label);
  // Writes the cloud project's current revision into `destination`, links it and marks it
  // synced. Each blob is checked before it is written; none (and the error in `downloadState`)
  // when there is no revision, the platform refuses or a blob does not match.
  base::Future<std::optional<platform::RevisionManifest>> downloadRevisionTo(std::string destination,
                                                                             CloudProjectLink link,
                                                                             Progress progress,
                                                                             std::function<void()> finishing);
  // The linked project's revisions, at most 100; empty when unlinked or refused.
  base::Future<std::vector<platform::RevisionSummary>> revisionHistory();

  base::Future<std::vector<platform::ProjectListItem>> loadProjectCatalog(
      std::vector<std::string> localFolders);

  // Writes the cloud link into the open project's project.json (none unlinks) and empties the
  // sync marker. Nothing without an open project; without a project.json that reads, a
  // diagnostic line says why nothing was written.
  base::Future<void> linkProject(std::optional<CloudProjectLink> link);
  // The open project's folder name, or none.
  std::optional<std::string> openProjectFolderName() const;
  platform::TovikPlatformClient& client() const { return *client_; }

  bool canAddStoreConfiguration() const;
  // The name of the app-store configuration added to the open project; none without a candidate.
  base::Future<std::optional<std::string>> addStoreConfiguration();

  // Loads the linked project's owner and served slug once per linked project; failures keep the
  // previous facts.
  base::Future<void> refreshOwner();
  // Asks the served slug's site which domains it serves.
  base::Future<void> refreshServedDomains();
  const std::optional<std::string>& ownerUserId() const { return ownerUserId_; }
  const std::optional<std::string>& servedSlug() const { return servedSlug_; }
  const std::optional<std::set<std::string>>& servedDomains() const { return servedDomains_; }

  const quillon::ValueListenable<platform::PlatformSyncState>& state() const { return state_; }
  // Announces every change of `state`.
  quillon::Listenable& stateChanges() { return state_; }
  const quillon::ValueListenable<platform::PlatformSyncState>& downloadState() const {
    return downloadState_;
  }

 private:
  base::Future<std::string> currentContentHash_(std::string root);
  base::Future<void> save_(std::string root, project::ProjectManifest manifest);
  base::Future<void> writeLink_(std::string folder, std::optional<CloudProjectLink> link);
  base::Future<void> showMarkerOf_(std::optional<std::string> root);
  void projectChanged_();

  ProjectRoot projectRoot_;
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  std::shared_ptr<platform::TovikPlatformClient> client_;
  std::shared_ptr<base::HttpClient> siteClient_;
  RegistryProvider registry_;
  ManifestSaver saveManifest_;
  std::unique_ptr<ProjectSyncCache> cache_;
  quillon::ValueNotifier<platform::PlatformSyncState> state_{platform::PlatformSyncState::idle()};
  quillon::ValueNotifier<platform::PlatformSyncState> downloadState_{platform::PlatformSyncState::idle()};
  std::optional<std::string> ownerProjectId_, ownerUserId_, servedSlug_;
  std::optional<std::set<std::string>> servedDomains_;
  quillon::ListenerHandle pathListener_;
  // Cleared at destruction, so a marker read still on its way finds the service gone.
  base::Lifetime alive_;
};

}  // namespace tovik::editor
