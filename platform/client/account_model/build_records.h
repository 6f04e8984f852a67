/*
 * Holds the plain values that describe cloud builds: a build with its status, the readiness of a
 * configuration, and whether builds can be used at all. A readiness may carry the build it refers
 * to.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/client/api/platform_tokens.h"

namespace tovik::platform {

enum class ProjectBuildStatus { queued, running, succeeded, failed };
const char* projectBuildStatusName(ProjectBuildStatus status);

// A cloud build as the builds window shows it.
struct ProjectBuild {
  std::string taskId;
  ProjectBuildStatus status = ProjectBuildStatus::queued;
  std::string configurationName, target;
  std::optional<std::string> revisionId;
  std::optional<std::int64_t> revision;
  std::optional<std::string> errorCode, errorMessage;
  std::optional<WallTime> createdAt, startedAt, finishedAt;
  // Needs both a succeeded status and a suitable target: a succeeded "ios" build gives true, a
  // succeeded "web" build gives false, and a running "ios" build gives false until its status
  // changes.
  bool hasArtifact() const {
    return status == ProjectBuildStatus::succeeded && target != "web" && target != "app_content";
  }
};

enum class BuildReadiness { notLinked, dirty, synced, building, built };
const char* buildReadinessName(BuildReadiness readiness);

struct ProjectBuildReadiness {
  BuildReadiness state = BuildReadiness::notLinked;
  std::optional<std::string> revisionId, revisionLabel;
  std::optional<ProjectBuild> build;
  int attempts = 0;
};

enum class BuildsAccess { ok, signedOut, forbidden, subscriptionRequired, publicationLimitReached };
const char* buildsAccessName(BuildsAccess access);

}  // namespace tovik::platform
