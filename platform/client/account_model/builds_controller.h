#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/account_model/build_records.h"
#include "platform/client/api/artifact_download.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// The cloud builds of the open project as the studio's builds views use them: the history, a
// build started or content published, each configuration's readiness and artifact downloads.
// It notifies at every change.
class BuildsController : public quillon::ChangeNotifier {
 public:
  virtual const std::vector<ProjectBuild>& builds() const = 0;
  virtual bool loading() const = 0;
  virtual bool busy() const = 0;
  virtual bool historyUnavailable() const = 0;
  virtual std::exception_ptr error() const = 0;
  virtual std::optional<std::string> errorText() const = 0;
  virtual BuildsAccess access() const = 0;
  virtual std::int64_t publicationLimit() const = 0;
  virtual std::int64_t publicationsUsed() const = 0;
  // Whether started builds are still being checked on.
  virtual bool watching() const = 0;

  virtual base::Future<void> load() = 0;
  // Forgets the builds and stops watching them.
  virtual void clear() = 0;
  // The new build, none when it could not be enqueued.
  virtual base::Future<std::optional<ProjectBuild>> start(std::string configurationName) = 0;
  virtual base::Future<std::optional<ProjectBuild>> publishContent() = 0;
  virtual base::Future<ProjectBuildReadiness> readinessFor(std::string configurationName) = 0;
  // True when the artifact was written to the path.
  virtual base::Future<bool> saveArtifactTo(ProjectBuild build, std::string path, DownloadProgress onProgress) = 0;
  virtual std::string artifactFileNameFor(const ProjectBuild& build) const = 0;
  // Whether the project has a build configuration whose target is not the web.
  virtual bool canPublishContent() const = 0;
};

}  // namespace tovik::platform
