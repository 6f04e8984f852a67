#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::editor {

class EditorPlatformSyncService;

// What the sync actions need from the studio around the service.
struct PlatformSyncHookContext {
  std::function<std::vector<std::string>()> recentProjects;
  std::function<base::Future<std::optional<std::string>>()> ensureProjectsFolder;
};

// The sync service's state as JSON; "action" first runs "sync", "catalog", "download:<cloud
// project id>" (a catalogue item, into a fresh folder of the projects folder), "history",
// "owner" or "add-store-configuration", as the cloud dialogs and product screens do.
base::Future<std::string> runPlatformSyncHook(EditorPlatformSyncService& service,
                                              PlatformSyncHookContext context,
                                              std::optional<std::string> action);

}  // namespace tovik::editor
