#include "editor/plugin/cloud_project_download.h"

#include <exception>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "editor/services/fresh_project_dir.h"
#include "platform/client/account_model/transfers.h"

namespace tovik::editor {
namespace {

// The folder made for a download that wrote nothing in the end goes, so a retry takes its name.
void removeEmptyFolder(const std::string& folder) {
  if (folder.empty()) return;
  try {
    (void)base::removePath(folder);
  } catch (const std::exception&) {
    // A folder that still holds something stays.
  }
}

}  // namespace

base::Future<bool> downloadCloudProject(CloudProjectDownloadWiring wiring, CloudProjectLink link,
                                        std::string folderName, ProjectOpenOrigin origin) {
  if (link.projectId.empty() || !link.orgId || link.orgId->empty()) co_return false;
  const std::string id = link.projectId;
  wiring.transfers().start(id);
  base::Future<std::optional<std::string>> ensured = wiring.ensureProjectsFolder();
  const std::optional<std::string> projects = co_await ensured;
  if (!projects) {
    wiring.transfers().failed(id);
    co_return false;
  }
  std::optional<platform::RevisionManifest> revision;
  std::string folder;
  std::exception_ptr failure;
  try {
    folder = freshProjectDir(*projects, folderName);
    auto transfers = wiring.transfers;
    base::Future<std::optional<platform::RevisionManifest>> written = wiring.writeRevision(
        folder, std::move(link),
        [transfers, id](std::int64_t done, std::int64_t total) { transfers().update(id, done, total); },
        [transfers, id] { transfers().finishing(id); });
    revision = co_await written;
  } catch (...) {
    failure = std::current_exception();
  }
  // A disk error fails the row as a refused download does; the caller hears of it.
  if (failure || !revision) {
    wiring.transfers().failed(id, failure ? base::exceptionText(failure) : std::string());
    removeEmptyFolder(folder);
  }
  if (failure) std::rethrow_exception(failure);
  if (!revision) co_return false;
  wiring.transfers().done(id);
  std::vector<std::string> files;
  for (const platform::SnapshotFileRef& file : revision->files) files.push_back(file.path);
  if (wiring.vouch) wiring.vouch(folder, files);
  wiring.open(folder, origin);
  co_return true;
}

}  // namespace tovik::editor
