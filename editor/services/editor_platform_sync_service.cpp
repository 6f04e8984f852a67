/*
 * Keeps the open project and its linked cloud project in step: it pushes the folder as a revision,
 * restores or downloads revisions, and edits the link in project.json. Two records drive it: the
 * manifest says which cloud project is linked, and the sync marker in the cache holds the last
 * revision's id, label and content hash. Local changes are found by hashing the folder again and
 * comparing with the marker, so each step that changes what is synced also rewrites the marker.
 * Progress and failures reach the views through `state_` for the open project and `downloadState_`
 * for downloads.
 */
#include "editor/services/editor_platform_sync_service.h"

#include "analysis/runtime/runtime_requirement.h"
#include "base/files/file_system.h"
#include "base/http/curl_http_client.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/project_sync_cache.h"
#include "editor/services/cloud_download_staging.h"
#include "editor/services/platform_sync_errors.h"
#include "editor/services/project_catalog.h"
#include "editor/services/revision_files.h"
#include "editor/services/store_configuration.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/site_facts.h"
#include "platform/client/api/snapshot_sync.h"
#include "platform/client/api/sync_files.h"
#include "platform/client/api/tovik_hosting.h"
#include "platform/client/api/tovik_platform_client.h"
#include "project/manifest/manifest_io.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

using platform::PlatformSyncErrorKind;
using platform::PlatformSyncState;

// No root, no manifest and one that does not read all give the same empty answer. Callers that go
// on to write a manifest back and must not lose a broken one use `readLinkedManifest` instead.
std::optional<project::ProjectManifest> manifestOf(const std::optional<std::string>& root) {
  if (!root || root->empty()) return std::nullopt;
  try {
    return project::readManifestFile(*root);
  } catch (...) {
    return std::nullopt;  // a broken manifest links nothing
  }
}

// The manifest a link is written into, or why there is none to write into.
struct ManifestRead {
  // Empty only when the file exists but cannot be read; `whyNot` then holds the reason for the
  // diagnostic line.
  std::optional<project::ProjectManifest> manifest;
  std::string whyNot;
};

// Tells a missing manifest from a broken one: the first is replaced by defaults, the second stops
// the write.
ManifestRead readLinkedManifest(const std::string& root) {
  try {
    std::optional<project::ProjectManifest> manifest = project::readManifestFile(root);
    if (manifest) return {std::move(manifest), {}};
    // A folder without one gets the default manifest, so the link always leaves a valid one.
    project::ProjectManifest defaults;
    defaults.namesSchemaVersion = true;
    return {std::move(defaults), {}};
  } catch (const std::exception& error) {
    // Written over, the file the person is still fixing would be lost.
    return {std::nullopt, std::string("its project.json does not read: ") + error.what()};
  }
}

std::string joinPath(const std::string& folder, const std::string& relative) {
  return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + relative;
}

// Revision 12 is shown as "12"; a revision without a number is shown by its id.
std::string labelOf(const std::optional<std::int64_t>& revision, const std::string& revisionId) {
  return revision ? std::to_string(*revision) : revisionId;
}

platform::SyncBuildConfiguration fromManifest(const project::BuildConfiguration& configuration) {
  return {configuration.name, configuration.target, configuration.kind, configuration.artifact};
}

// No link gives no remote, and writing that into the manifest is how a project gets unlinked.
std::optional<project::ProjectRemote> remoteOf(const std::optional<CloudProjectLink>& link) {
  if (!link) return std::nullopt;
  project::ProjectRemote remote;
  remote.projectId = link->projectId;
  remote.orgId = link->orgId;
  remote.name = link->name;
  remote.slug = link->slug;
  remote.contentBaseUrl = link->contentBaseUrl;
  return remote;
}

}  // namespace

// `cache_` is built from the member `fileSystem_`, because the parameter of nearly the same name
// has been moved from by then. The member must therefore stay declared before `cache_`. Without a
// `siteClient` a curl client is made for probing the served site.
EditorPlatformSyncService::EditorPlatformSyncService(ProjectRoot projectRoot,
                                                     std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                                     std::shared_ptr<platform::TovikPlatformClient> client,
                                                     quillon::Listenable* pathChanges,
                                                     std::shared_ptr<base::HttpClient> siteClient)
    : projectRoot_(std::move(projectRoot)),
      fileSystem_(std::move(fileSystem)),
      client_(std::move(client)),
      siteClient_(siteClient ? std::move(siteClient) : std::make_shared<base::CurlHttpClient>()),
      cache_(std::make_unique<ProjectSyncCache>(fileSystem_)) {
  // Without a source of path changes the service neither follows project switches nor shows the
  // stored marker at the start.
  if (pathChanges) {
    pathListener_ = pathChanges->addListener([this] { projectChanged_(); });
    (void)showMarkerOf_(projectRoot_());
  }
}

// Ends the lifetime token, so a suspended coroutine that took one sees this when it resumes and
// returns before it touches a member.
EditorPlatformSyncService::~EditorPlatformSyncService() { alive_.end(); }

// The states are reset first, so the previous project's result is gone while the new project's
// marker is still being read.
void EditorPlatformSyncService::projectChanged_() {
  state_.setValue(PlatformSyncState::idle());
  downloadState_.setValue(PlatformSyncState::idle());
  clearBuildTask();
  (void)showMarkerOf_(projectRoot_());
}

// Shows the last synced revision of a project just opened, without asking the platform. The root
// is taken by value because the coroutine can outlast the call that started it, and the callers do
// not wait for it.
base::Future<void> EditorPlatformSyncService::showMarkerOf_(std::optional<std::string> root) {
  if (!root) co_return;
  // Taken before the first suspension, while the service surely exists; afterwards only this token
  // may be asked whether it still does.
  const base::LifetimeToken alive = alive_.token();
  std::optional<std::string> label;
  try {
    base::Future<SyncCacheData> read = cache_->read(*root);
    label = (co_await read).revisionLabel;
  } catch (const std::exception& error) {
    // The label stays empty after a failed read, so the check below returns and the state remains
    // idle.
    printDiagnosticLine(std::string("[sync] the sync marker could not be read: ") + error.what());
  }
  // A marker of a project that is no longer open never reaches the state.
  if (alive.ended() || !label || projectRoot_() != root) co_return;
  // No file count is given, since nothing was transferred.
  state_.setValue(PlatformSyncState::done(label, std::nullopt));
}

// Reads the manifest from disk on each call, so a link changed by hand counts at once. A remote
// with an empty project id counts as not linked.
std::optional<std::string> EditorPlatformSyncService::linkedProjectId() const {
  const auto manifest = manifestOf(projectRoot_());
  if (!manifest || !manifest->remote || manifest->remote->projectId.empty()) return std::nullopt;
  return manifest->remote->projectId;
}

std::vector<platform::SyncBuildConfiguration> EditorPlatformSyncService::configurations() const {
  std::vector<platform::SyncBuildConfiguration> listed;
  if (const auto manifest = manifestOf(projectRoot_()))
    for (const auto& configuration : manifest->configurations) listed.push_back(fromManifest(configuration));
  return listed;
}

std::optional<platform::SyncBuildConfiguration> EditorPlatformSyncService::configurationNamed(
    const std::string& name) const {
  const auto manifest = manifestOf(projectRoot_());
  if (!manifest) return std::nullopt;
  // `found` points into the local `manifest`, so the configuration is copied out before that goes
  // away.
  const project::BuildConfiguration* found = manifest->configurationByName(name);
  if (!found) return std::nullopt;
  return fromManifest(*found);
}

std::optional<std::string> EditorPlatformSyncService::projectSlug() const {
  std::optional<std::string> root = projectRoot_();
  if (!root) return std::nullopt;
  while (!root->empty() && root->back() == '/') root->pop_back();
  // "/work/shop//" gives "shop". A root without any slash is taken whole, because `npos + 1` wraps
  // to 0. The root "/" is stripped to nothing and gives none.
  const std::string segment = root->substr(root->find_last_of('/') + 1);
  if (segment.empty()) return std::nullopt;
  return segment;
}

// Hashes the folder through the same collection and entry steps that `sync` uses. The two must
// stay alike: if one collected other files, an untouched project would look changed right after a
// push.
base::Future<std::string> EditorPlatformSyncService::currentContentHash_(std::string root) {
  auto fileSystem = fileSystem_;
  // The callbacks hold their own share of the file system instead of `this`, so they do not depend
  // on the service while files are being read.
  base::Future<std::vector<platform::SyncFile>> collected = platform::collectSyncFiles(
      root, [fileSystem](const std::string& folder) { return fileSystem->listFilesRecursive(folder); },
      [fileSystem](const std::string& path) { return fileSystem->readBytes(path); });
  std::vector<platform::SyncFile> files = co_await collected;
  base::Future<std::vector<platform::SnapshotFile>> entries =
      platform::SnapshotSync::manifestEntries(std::move(files));
  co_return platform::SnapshotSync::contentHashOf(co_await entries);
}

base::Future<std::optional<std::string>> EditorPlatformSyncService::localContentHash() {
  const std::optional<std::string> root = projectRoot_();
  if (!root) co_return std::nullopt;
  base::Future<std::string> hashed = currentContentHash_(*root);
  co_return co_await hashed;
}

// Compares the folder's present hash with the one in the marker. This reads the synced files again
// on each call, so its cost grows with the project. With no project open there is nothing to sync,
// and the answer is false.
base::Future<bool> EditorPlatformSyncService::hasUnsyncedChanges() {
  const std::optional<std::string> root = projectRoot_();
  if (!root) co_return false;
  base::Future<SyncCacheData> read = cache_->read(*root);
  const SyncCacheData cached = co_await read;
  // A project never synced, or one whose marker was reset by `linkProject`, counts as changed
  // without any hashing.
  if (!cached.lastSyncedRevisionId || !cached.contentHash) co_return true;
  base::Future<std::string> hashed = currentContentHash_(*root);
  co_return co_await hashed != *cached.contentHash;
}

base::Future<std::optional<std::string>> EditorPlatformSyncService::syncedRevisionId() {
  const std::optional<std::string> root = projectRoot_();
  if (!root) co_return std::nullopt;
  base::Future<SyncCacheData> read = cache_->read(*root);
  co_return (co_await read).lastSyncedRevisionId;
}

base::Future<std::optional<std::string>> EditorPlatformSyncService::syncedRevisionLabel() {
  const std::optional<std::string> root = projectRoot_();
  if (!root) co_return std::nullopt;
  base::Future<SyncCacheData> read = cache_->read(*root);
  co_return (co_await read).revisionLabel;
}

// Computes the runtime requirement from the project's documents and the vocabulary in use, and
// stamps it into a copy of the manifest. With `persist` false the result is only reported and
// project.json stays as it is. None means there is no project or no readable manifest.
base::Future<std::optional<analysis::RuntimeStamp>> EditorPlatformSyncService::restampRuntimeRequirement(
    bool persist) {
  const std::optional<std::string> root = projectRoot_();
  const std::optional<project::ProjectManifest> manifest = manifestOf(root);
  if (!root || !manifest) co_return std::nullopt;
  base::Future<std::vector<std::string>> listed = fileSystem_->listFilesRecursive(*root);
  analysis::DocumentTexts sources;
  for (const std::string& path : co_await listed) {
    const std::string relative = platform::relativeSyncPath(*root, path);
    // Only `.tovik` documents that would be synced count, keyed by their path relative to the
    // root.
    if (!relative.ends_with(".tovik") || !platform::isSyncablePath(relative)) continue;
    base::Future<std::string> text = fileSystem_->readFile(path);
    std::string content = co_await text;
    sources.emplace_back(relative, std::move(content));
  }
  // Without a registry the versions stay empty, and the stamping runs with those.
  const std::shared_ptr<const analysis::BuilderRegistry> registry = registry_ ? registry_() : nullptr;
  const analysis::VocabularyVersions versions =
      registry ? analysis::VocabularyVersions::fromRegistry(*registry) : analysis::VocabularyVersions{};
  auto [stamped, stamp] = analysis::stampRuntimeRequirement(*manifest, sources, versions);
  // Saves only a changed stamp, so a repeated call does not rewrite project.json for nothing.
  if (persist && stamp.changed()) {
    base::Future<void> saved = save_(*root, stamped);
    co_await saved;
  }
  co_return stamp;
}

// Pushes the open project as a new revision and records it in the marker. A missing link and a
// platform error both end in a failed `state_` and an empty result.
base::Future<std::optional<platform::RevisionSummary>> EditorPlatformSyncService::sync() {
  const std::optional<std::string> root = projectRoot_();
  const std::optional<std::string> projectId = linkedProjectId();
  if (!root || !projectId) {
    state_.setValue(PlatformSyncState::failed(PlatformSyncErrorKind::notLinked));
    co_return std::nullopt;
  }
  state_.setValue(PlatformSyncState::running());
  try {
    // Must come before the files are collected, because it may rewrite project.json; stamped
    // later, the pushed copy could lag behind the one on disk.
    base::Future<std::optional<analysis::RuntimeStamp>> stamped = restampRuntimeRequirement();
    co_await stamped;
    auto fileSystem = fileSystem_;
    base::Future<std::vector<platform::SyncFile>> collected = platform::collectSyncFiles(
        *root, [fileSystem](const std::string& folder) { return fileSystem->listFilesRecursive(folder); },
        [fileSystem](const std::string& path) { return fileSystem->readBytes(path); });
    // The same bytes serve the push and the hash below. A file edited while the push runs
    // therefore differs from the recorded hash, and `hasUnsyncedChanges` reports it afterwards.
    const std::vector<platform::SyncFile> files = co_await collected;
    base::Future<platform::RevisionSummary> pushed = client_->snapshotSync().push(*projectId, files);
    const platform::RevisionSummary summary = co_await pushed;
    base::Future<std::vector<platform::SnapshotFile>> entries =
        platform::SnapshotSync::manifestEntries(files);
    SyncCacheData data;
    data.lastSyncedRevisionId = summary.revisionId;
    data.revisionLabel = labelOf(summary.revision, summary.revisionId);
    const std::vector<platform::SnapshotFile> pushedEntries = co_await entries;
    data.contentHash = platform::SnapshotSync::contentHashOf(pushedEntries);
    // Written only once the push has succeeded, so a failed push leaves the marker on the previous
    // revision.
    base::Future<void> written = cache_->write(*root, data);
    co_await written;
    state_.setValue(PlatformSyncState::done(data.revisionLabel, static_cast<std::int64_t>(files.size())));
    co_return summary;
  } catch (const platform::PlatformApiException& error) {
    state_.setValue(syncErrorStateOf(error));
  }
  co_return std::nullopt;
}

// Gives the id of a revision that holds the project as it is now, pushing only when needed. The
// stamp comes first since it can itself change the content being compared.
base::Future<std::optional<std::string>> EditorPlatformSyncService::ensureRevision() {
  base::Future<std::optional<analysis::RuntimeStamp>> stamped = restampRuntimeRequirement();
  co_await stamped;
  base::Future<bool> changed = hasUnsyncedChanges();
  // Nothing changed, so the marker's revision already matches the folder. With no project open
  // this path gives none.
  if (!co_await changed) {
    base::Future<std::optional<std::string>> synced = syncedRevisionId();
    co_return co_await synced;
  }
  base::Future<std::optional<platform::RevisionSummary>> pushed = sync();
  const std::optional<platform::RevisionSummary> summary = co_await pushed;
  // A failed push has already put its error in `state_`; the caller only sees that there is no
  // revision.
  if (!summary || summary->revisionId.empty()) co_return std::nullopt;
  co_return summary->revisionId;
}

// Restores a revision into the open project in two passes: every file is fetched into memory, and
// only then is the first one written. A failed fetch thus returns false with the folder untouched,
// at the price of holding the whole revision in memory.
base::Future<bool> EditorPlatformSyncService::checkoutRevision(std::string revisionId, std::string label) {
  const std::optional<std::string> root = projectRoot_();
  const std::optional<std::string> projectId = linkedProjectId();
  if (!root || !projectId) co_return false;
  std::vector<RevisionFile> fetched;
  try {
    base::Future<platform::RevisionManifest> reading =
        client_->snapshots().getRevision(*projectId, revisionId);
    const platform::RevisionManifest manifest = co_await reading;
    for (const platform::SnapshotFileRef& file : writableRevisionFiles(manifest, *root)) {
      base::Future<RevisionFile> each = fetchRevisionFile(*client_, *projectId, file);
      RevisionFile got = co_await each;
      fetched.push_back(std::move(got));
    }
    // The id reported by the platform goes into the marker; the requested one stays only if the
    // report is empty.
    if (!manifest.revisionId.empty()) revisionId = manifest.revisionId;
  } catch (const BlobMismatchError&) {
    co_return false;
  } catch (const platform::PlatformApiException& error) {
    printDiagnosticLine(std::string("[sync] the revision could not be restored: ") + error.what());
    co_return false;
  }
  // From here on the project is being changed, so no download may be moved below this point.
  for (const RevisionFile& file : fetched) {
    base::Future<void> written = fileSystem_->writeBytes(joinPath(*root, file.path), file.bytes);
    co_await written;
  }
  // Hashed from the folder after the writes, so that a check right afterwards finds no unsynced
  // changes.
  base::Future<std::string> hashed = currentContentHash_(*root);
  SyncCacheData data;
  data.lastSyncedRevisionId = revisionId;
  data.revisionLabel = label;
  data.contentHash = co_await hashed;
  base::Future<void> marked = cache_->write(*root, data);
  co_await marked;
  state_.setValue(PlatformSyncState::done(label, std::nullopt));
  co_return true;
}

// Uses the saver `saveManifest_` when one is set and writes project.json itself otherwise. The
// saver gets no folder, so this is meant for the open project alone.
base::Future<void> EditorPlatformSyncService::save_(std::string root, project::ProjectManifest manifest) {
  if (saveManifest_) return saveManifest_(std::move(manifest));
  return fileSystem_->writeFile(joinPath(root, "project.json"), project::encodeManifestText(manifest));
}

// Links the open project, or unlinks it when `link` is empty. A manifest that does not read is
// left alone and the reason printed; a missing one is created from the defaults.
base::Future<void> EditorPlatformSyncService::linkProject(std::optional<CloudProjectLink> link) {
  const std::optional<std::string> root = projectRoot_();
  if (!root || root->empty()) co_return;
  const ManifestRead read = readLinkedManifest(*root);
  if (!read.manifest) {
    printDiagnosticLine(std::string("[sync] the project was not ") + (link ? "linked" : "unlinked") + ": " +
                        read.whyNot);
    co_return;
  }
  const std::optional<project::ProjectRemote> remote = remoteOf(link);
  base::Future<void> saved = save_(*root, read.manifest->withRemote(remote));
  co_await saved;
  // The marker named a revision of the cloud project linked before; this link has none yet.
  const SyncCacheData empty;
  // The empty marker makes `hasUnsyncedChanges` answer true, so the next `ensureRevision` pushes
  // to the new project instead of returning a revision id of the old one.
  base::Future<void> reset = cache_->write(*root, empty);
  co_await reset;
}

std::optional<std::string> EditorPlatformSyncService::openProjectFolderName() const {
  std::string root = projectRoot_().value_or("");
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (root.empty()) return std::nullopt;
  const auto slash = root.find_last_of('/');
  return slash == std::string::npos ? root : root.substr(slash + 1);
}

// Writes the link into a folder that is not the open project. It goes straight to the file system
// because `save_` may hand the manifest to a saver that knows nothing of the folder. A missing or
// unreadable manifest is replaced by the defaults.
base::Future<void> EditorPlatformSyncService::writeLink_(std::string folder,
                                                         std::optional<CloudProjectLink> link) {
  const std::optional<project::ProjectManifest> read = manifestOf(folder);
  const project::ProjectManifest manifest = read.value_or(project::ProjectManifest{});
  const std::optional<project::ProjectRemote> remote = remoteOf(link);
  base::Future<void> written = fileSystem_->writeFile(
      joinPath(folder, "project.json"), project::encodeManifestText(manifest.withRemote(remote)));
  co_await written;
}

// Downloads the current revision of `link` into `destination` and returns its manifest, or none
// with the reason in `downloadState_`. The open project and `state_` are not touched, so a
// download can run beside them.
base::Future<std::optional<platform::RevisionManifest>> EditorPlatformSyncService::downloadRevisionTo(
    std::string destination, CloudProjectLink link, Progress progress, std::function<void()> finishing) {
  downloadState_.setValue(PlatformSyncState::running());
  // Written beside the destination and moved into place whole: a crash or a failure midway
  // leaves nothing under the destination's name.
  const std::string staging = cloudDownloadStagingPath(destination);
  try {
    base::Future<std::optional<platform::RevisionManifest>> reading =
        client_->snapshots().current(link.projectId);
    const std::optional<platform::RevisionManifest> manifest = co_await reading;
    // A cloud project without a revision ends here, before anything in the staging folder is
    // created.
    if (!manifest) {
      downloadState_.setValue(PlatformSyncState::failed(PlatformSyncErrorKind::noRevision));
      co_return std::nullopt;
    }
    (void)base::removeAll(staging);
    // The mark goes down after the old staging folder is cleared and before the first new file is
    // stored.
    base::Future<void> marked = fileSystem_->writeBytes(cloudDownloadStagingMark(staging), "");
    co_await marked;
    const std::vector<platform::SnapshotFileRef> files = writableRevisionFiles(*manifest, staging);
    const auto total = static_cast<std::int64_t>(files.size());
    std::int64_t written = 0;
    // Files are fetched and stored one by one, so only one file's bytes are held at a time, unlike
    // in `checkoutRevision`.
    for (const platform::SnapshotFileRef& file : files) {
      base::Future<RevisionFile> fetched = fetchRevisionFile(*client_, link.projectId, file);
      const RevisionFile each = co_await fetched;
      const std::string path = joinPath(staging, each.path);
      base::Future<void> stored = fileSystem_->writeBytes(path, each.bytes);
      co_await stored;
      // Reported after the file is stored: three files give 1/3, 2/3 and 3/3. `total` comes from
      // the list being written, so the count always ends at it.
      if (progress) progress(++written, total);
    }
    if (finishing) finishing();
    // Comes after the revision's files, so that its own project.json is read and only the remote
    // in it replaced, and before the hash, so that the marker describes the folder with the link
    // in it.
    base::Future<void> linked = writeLink_(staging, link);
    co_await linked;
    base::Future<std::string> hashed = currentContentHash_(staging);
    SyncCacheData data;
    data.lastSyncedRevisionId = manifest->revisionId;
    data.revisionLabel = labelOf(manifest->revision, manifest->revisionId);
    data.contentHash = co_await hashed;
    base::Future<void> synced = cache_->write(staging, data);
    co_await synced;
    // The destination is the empty folder reserved for this download, which rename replaces.
    base::renamePath(staging, destination);
    (void)base::removePath(cloudDownloadStagingMark(destination));
    downloadState_.setValue(PlatformSyncState::done(std::nullopt, written));
    co_return manifest;
  } catch (const BlobMismatchError& error) {
    downloadState_.setValue(PlatformSyncState::failed(PlatformSyncErrorKind::server, error.what()));
  } catch (const platform::PlatformApiException& error) {
    downloadState_.setValue(syncErrorStateOf(error));
  } catch (const std::exception& error) {
    // A file that cannot be written (a file where the revision has a folder, a path too long for
    // the file system), a cut connection or an answer of the wrong shape ends the download too.
    downloadState_.setValue(PlatformSyncState::failed(PlatformSyncErrorKind::server, error.what()));
  }
  // Reached only after a failure. The cleanup has its own handler so that an error here cannot
  // escape and hide the failure already reported.
  try {
    (void)base::removeAll(staging);
  } catch (const std::exception&) {
    // What cannot go now goes at the next start.
  }
  co_return std::nullopt;
}

// Gives the items of a single history page. An unlinked project and a platform error both give an
// empty list, so the caller cannot tell them apart.
base::Future<std::vector<platform::RevisionSummary>> EditorPlatformSyncService::revisionHistory() {
  const std::optional<std::string> projectId = linkedProjectId();
  if (!projectId) co_return std::vector<platform::RevisionSummary>{};
  try {
    base::Future<platform::SnapshotHistoryPage> page = client_->snapshots().history(*projectId);
    co_return (co_await page).items;
  } catch (const platform::PlatformApiException&) {
  }
  co_return std::vector<platform::RevisionSummary>{};
}

base::Future<std::vector<platform::ProjectListItem>> EditorPlatformSyncService::loadProjectCatalog(
    std::vector<std::string> localFolders) {
  // The `editor::` prefix is needed: inside the class the plain name means this method, which
  // hides the free function.
  base::Future<platform::ProjectCatalog> loading = editor::loadProjectCatalog(std::move(localFolders), *client_);
  co_return (co_await loading).items;
}

bool EditorPlatformSyncService::canAddStoreConfiguration() const {
  const std::optional<project::ProjectManifest> manifest = manifestOf(projectRoot_());
  return manifest && storeCandidateOf(*manifest);
}

base::Future<std::optional<std::string>> EditorPlatformSyncService::addStoreConfiguration() {
  const std::optional<std::string> root = projectRoot_();
  const std::optional<project::ProjectManifest> manifest = manifestOf(root);
  if (!manifest) co_return std::nullopt;
  // Holds the changed manifest and a string for the caller, which is returned only after the save
  // has finished.
  auto added = withStoreConfiguration(*manifest);
  if (!added) co_return std::nullopt;
  // `root` surely has a value here, because `manifestOf` gives no manifest without one.
  base::Future<void> saved = save_(*root, added->first);
  co_await saved;
  co_return added->second;
}

// Asks the platform once per linked project: `ownerProjectId_` remembers whose answer is held, and
// a second call for that project returns at once.
base::Future<void> EditorPlatformSyncService::refreshOwner() {
  const std::optional<std::string> projectId = linkedProjectId();
  if (!projectId || ownerProjectId_ == projectId) co_return;
  const base::LifetimeToken alive = alive_.token();
  try {
    base::Future<platform::ProjectMembershipView> asked = client_->projects().membership(*projectId);
    const platform::ProjectMembershipView membership = co_await asked;
    // The members below may be gone after the wait, so the token is checked before the first of
    // them is set.
    if (alive.ended()) co_return;
    ownerUserId_ = membership.ownerUserId;
    servedSlug_ = membership.projectSlug;
    // Set only with a complete answer; after an error it keeps its old value, so the next call
    // asks again.
    ownerProjectId_ = projectId;
  } catch (const std::exception& error) {
    printDiagnosticLine(std::string("[sync] the project's owner could not be loaded: ") + error.what());
  }
}

// Depends on `servedSlug_`, which `refreshOwner` fills in, so that one has to finish first for a
// newly linked project.
base::Future<void> EditorPlatformSyncService::refreshServedDomains() {
  const std::optional<std::string> site = platform::TovikHosting::siteUrlFor(servedSlug_);
  if (!site) {
    servedDomains_.reset();
    co_return;
  }
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::optional<platform::SiteFacts>> probed = platform::probeSiteFacts(site, siteClient_);
  const std::optional<platform::SiteFacts> facts = co_await probed;
  if (alive.ended()) co_return;
  // A probe without an answer clears the domains, so those of an earlier probe are not shown as
  // current.
  if (facts)
    servedDomains_ = facts->domains;
  else
    servedDomains_.reset();
}

}  // namespace tovik::editor
