#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/builds_api.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// One build configuration of the open project's manifest, as the builds need it.
struct SyncBuildConfiguration {
  std::string name, target, kind = "app";
  std::optional<std::string> artifact;
};

// The open project as the cloud sees it: its link, configurations and last synced revision.
class PlatformSyncService {
 public:
  virtual ~PlatformSyncService() = default;
  // The remote section's project id; none without an open, linked project.
  virtual std::optional<std::string> linkedProjectId() const = 0;
  virtual std::vector<SyncBuildConfiguration> configurations() const = 0;
  virtual std::optional<SyncBuildConfiguration> configurationNamed(const std::string& name) const = 0;
  // False without an open project; else true unless the last sync's revision and content hash
  // match the files now.
  virtual base::Future<bool> hasUnsyncedChanges() = 0;
  virtual base::Future<std::optional<std::string>> syncedRevisionId() = 0;
  virtual base::Future<std::optional<std::string>> syncedRevisionLabel() = 0;
  // The synced revision when nothing changed, else a new revision pushed now; none when the
  // push gave nothing.
  virtual base::Future<std::optional<std::string>> ensureRevision() = 0;
  // The last non-empty segment of the open project's folder.
  virtual std::optional<std::string> projectSlug() const = 0;

  // The build task started or watched last, which the cloud corner shows; none again whenever
  // the open project changes.
  quillon::ValueListenable<std::optional<BuildTask>>& lastBuildTask() { return lastBuildTask_; }
  void publishBuildTask(BuildTask task) { lastBuildTask_.setValue(std::move(task)); }

 protected:
  void clearBuildTask() { lastBuildTask_.setValue(std::nullopt); }

 private:
  quillon::ValueNotifier<std::optional<BuildTask>> lastBuildTask_{std::nullopt};
};

}  // namespace tovik::platform
