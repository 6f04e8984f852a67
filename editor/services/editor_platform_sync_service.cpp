#include "editor/services/editor_platform_sync_service.h"

#include <filesystem>
#include <span>

#include "base/crypto/sha256.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/project_sync_cache.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/snapshot_sync.h"
#include "platform/client/api/sync_files.h"
#include "platform/client/api/tovik_platform_client.h"
#include "project/manifest/manifest_file.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

std::optional<project::ProjectManifest> manifestOf(const std::optional<std::string>& root) {
  if (!root || root->empty()) return std::nullopt;
  try {
    return project::readManifestFile(*root);
  } catch (...) {
    return std::nullopt;  // a broken manifest links nothing
  }
}

std::string blobDigest(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return base::crypto::hexOf(base::crypto::sha256Of(std::span<const std::uint8_t>(data, bytes.size())));
}

std::string lowerHex(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True when writing `relative` under `root` goes through no symbolic link, the file itself
// included: a link in the project could carry a revision's file anywhere.
bool reachedWithoutLinks(const std::string& root, const std::string& relative) {
  namespace fs = std::filesystem;
  fs::path at(root);
  for (const fs::path& part : fs::path(relative)) {
    at /= part;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(at, error);
    if (status.type() == fs::file_type::not_found) return true;
    if (error || fs::is_symlink(status)) return false;
  }
  return true;
}

struct RestoredFile {
  std::string path;
  std::string bytes;
};

platform::SyncBuildConfiguration fromManifest(const project::BuildConfiguration& configuration) {
  return {configuration.name, configuration.target, configuration.kind, configuration.artifact};
}

}  // namespace

EditorPlatformSyncService::EditorPlatformSyncService(ProjectRoot projectRoot,
                                                     std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                                     std::shared_ptr<platform::TovikPlatformClient> client)
    : projectRoot_(std::move(projectRoot)),
      fileSystem_(std::move(fileSystem)),
      client_(std::move(client)),
      cache_(std::make_unique<ProjectSyncCache>(fileSystem_)) {}

EditorPlatformSyncService::~EditorPlatformSyncService() = default;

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
  const project::BuildConfiguration* found = manifest->configurationByName(name);
  if (!found) return std::nullopt;
  return fromManifest(*found);
}

std::optional<std::string> EditorPlatformSyncService::projectSlug() const {
  std::optional<std::string> root = projectRoot_();
  if (!root) return std::nullopt;
  while (!root->empty() && root->back() == '/') root->pop_back();
  const std::string segment = root->substr(root->find_last_of('/') + 1);
  if (segment.empty()) return std::nullopt;
  return segment;
}

base::Future<std::string> EditorPlatformSyncService::currentContentHash_(std::string root) {
  auto fileSystem = fileSystem_;
  base::Future<std::vector<platform::SyncFile>> collected = platform::collectSyncFiles(
      root, [fileSystem](const std::string& folder) { return fileSystem->listFilesRecursive(folder); },
      [fileSystem](const std::string& path) { return fileSystem->readBytes(path); });
  std::vector<platform::SyncFile> files = co_await collected;
  base::Future<std::vector<platform::SnapshotFile>> entries = platform::SnapshotSync::manifestEntries(std::move(files));
  co_return platform::SnapshotSync::contentHashOf(co_await entries);
}

base::Future<bool> EditorPlatformSyncService::hasUnsyncedChanges() {
  const std::optional<std::string> root = projectRoot_();
  if (!root) co_return false;
  base::Future<SyncCacheData> read = cache_->read(*root);
  const SyncCacheData cached = co_await read;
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

base::Future<std::optional<std::string>> EditorPlatformSyncService::ensureRevision() {
  const std::optional<std::string> root = projectRoot_();
  const std::optional<std::string> projectId = linkedProjectId();
  if (!root || !projectId) co_return std::nullopt;
  base::Future<bool> changed = hasUnsyncedChanges();
  if (!co_await changed) {
    base::Future<std::optional<std::string>> synced = syncedRevisionId();
    co_return co_await synced;
  }
  auto fileSystem = fileSystem_;
  base::Future<std::vector<platform::SyncFile>> collected = platform::collectSyncFiles(
      *root, [fileSystem](const std::string& folder) { return fileSystem->listFilesRecursive(folder); },
      [fileSystem](const std::string& path) { return fileSystem->readBytes(path); });
  const std::vector<platform::SyncFile> files = co_await collected;
  base::Future<std::vector<platform::SnapshotFile>> entries = platform::SnapshotSync::manifestEntries(files);
  const std::string hash = platform::SnapshotSync::contentHashOf(co_await entries);
  base::Future<platform::RevisionSummary> pushed = client_->snapshotSync().push(*projectId, files);
  const platform::RevisionSummary summary = co_await pushed;
  if (summary.revisionId.empty()) co_return std::nullopt;
  SyncCacheData data;
  data.lastSyncedRevisionId = summary.revisionId;
  data.revisionLabel = summary.revision ? "r" + std::to_string(*summary.revision) : summary.revisionId;
  data.contentHash = hash;
  base::Future<void> written = cache_->write(*root, data);
  co_await written;
  co_return summary.revisionId;
}

base::Future<bool> EditorPlatformSyncService::checkoutRevision(std::string revisionId, std::string label) {
  const std::optional<std::string> root = projectRoot_();
  const std::optional<std::string> projectId = linkedProjectId();
  if (!root || !projectId) co_return false;
  std::vector<RestoredFile> fetched;
  try {
    base::Future<platform::RevisionManifest> reading =
        client_->snapshots().getRevision(*projectId, revisionId);
    const platform::RevisionManifest manifest = co_await reading;
    for (const platform::SnapshotFileRef& file : manifest.files) {
      if (!platform::isSyncablePath(file.path) || !reachedWithoutLinks(*root, file.path)) {
        printDiagnosticLine("[sync] not restored, not a plain project path: " + file.path);
        continue;
      }
      base::Future<std::string> bytes =
          client_->authedHttp().getBytes("/api/v1/projects/" + *projectId + "/blobs/" + file.sha256);
      std::string body = co_await bytes;
      RestoredFile each{file.path, std::move(body)};
      if (blobDigest(each.bytes) != lowerHex(file.sha256)) {
        printDiagnosticLine("[sync] blob does not match the manifest: " + file.path);
        co_return false;
      }
      fetched.push_back(std::move(each));
    }
    if (!manifest.revisionId.empty()) revisionId = manifest.revisionId;
  } catch (const platform::PlatformApiException& error) {
    printDiagnosticLine(std::string("[sync] the revision could not be restored: ") + error.what());
    co_return false;
  }
  for (const RestoredFile& file : fetched) {
    base::Future<void> written = fileSystem_->writeBytes(*root + "/" + file.path, file.bytes);
    co_await written;
  }
  base::Future<std::string> hashed = currentContentHash_(*root);
  SyncCacheData data;
  data.lastSyncedRevisionId = revisionId;
  data.revisionLabel = label;
  data.contentHash = co_await hashed;
  base::Future<void> marked = cache_->write(*root, data);
  co_await marked;
  co_return true;
}

}  // namespace tovik::editor
