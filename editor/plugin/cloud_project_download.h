#pragma once

// A cloud project's current revision brought into a fresh folder of the projects folder, with
// its transfer row, and then opened.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/project_open_origin.h"

namespace tovik::platform {
class Transfers;
}

namespace tovik::editor {

struct CloudProjectDownloadWiring {
  // The revision written into the folder and linked there (the sync service's download); none
  // when nothing came back.
  std::function<base::Future<std::optional<platform::RevisionManifest>>(
      std::string folder, CloudProjectLink link, EditorPlatformSyncService::Progress progress,
      std::function<void()> finishing)>
      writeRevision;
  std::function<platform::Transfers&()> transfers;
  // The projects folder after creating it, or none when it cannot be made.
  std::function<base::Future<std::optional<std::string>>()> ensureProjectsFolder;
  // Grants the folder the studio made, with the files it wrote, the coding agent's trust.
  std::function<void(const std::string& folder, const std::vector<std::string>& files)> vouch;
  std::function<void(std::string folder, ProjectOpenOrigin origin)> open;
};

// Nothing happens without the item's cloud and organisation ids. The folder is the first free
// one of `folderName`; the download's progress shows on the item's transfer row, which fails
// when no projects folder or no revision comes. True when the project was opened.
base::Future<bool> downloadCloudProject(CloudProjectDownloadWiring wiring, CloudProjectLink link,
                                        std::string folderName, ProjectOpenOrigin origin);

}  // namespace tovik::editor
