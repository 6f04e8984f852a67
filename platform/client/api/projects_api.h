#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/project_views.h"

namespace tovik::platform {

class AuthedHttp;

// Cloud projects of a workspace. Non-2xx answers throw PlatformApiException.
class ProjectsApi {
 public:
  explicit ProjectsApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  base::Future<std::vector<ProjectView>> listInOrg(std::string orgId);
  base::Future<ProjectView> create(std::string orgId, std::string name, std::string slug);
  base::Future<ProjectMembershipView> membership(std::string projectId);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

// Snapshots of a cloud project: the current and past revisions, and the two steps of a push.
class SnapshotsApi {
 public:
  explicit SnapshotsApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  // None when the project has no current revision (404); other refusals throw.
  base::Future<std::optional<RevisionManifest>> current(std::string projectId);
  base::Future<RevisionManifest> getRevision(std::string projectId, std::string revisionId);
  // The first page only.
  base::Future<SnapshotHistoryPage> history(std::string projectId);
  base::Future<NegotiateResult> negotiate(std::string projectId, std::vector<SnapshotFile> files);
  base::Future<RevisionSummary> commit(std::string projectId, std::string revisionId);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
