/*
 * Turns the build enums into fixed text. Each switch sends one enumerator out through break to the
 * return below it, so a value outside the enumerators gets the same text: "failed", "notLinked" or
 * "ok" depending on the function.
 */
#include "platform/client/account_model/build_records.h"

namespace tovik::platform {

const char* projectBuildStatusName(ProjectBuildStatus status) {
  switch (status) {
    case ProjectBuildStatus::queued: return "queued";
    case ProjectBuildStatus::running: return "running";
    case ProjectBuildStatus::succeeded: return "succeeded";
    // Leaving by break gives the function a return on every path without a default label, so
    // compilers that check switches can still report a newly added enumerator.
    case ProjectBuildStatus::failed: break;
  }
  return "failed";
}

const char* buildReadinessName(BuildReadiness readiness) {
  switch (readiness) {
    case BuildReadiness::dirty: return "dirty";
    case BuildReadiness::synced: return "synced";
    case BuildReadiness::building: return "building";
    case BuildReadiness::built: return "built";
    case BuildReadiness::notLinked: break;
  }
  return "notLinked";
}

const char* buildsAccessName(BuildsAccess access) {
  switch (access) {
    case BuildsAccess::signedOut: return "signedOut";
    case BuildsAccess::forbidden: return "forbidden";
    case BuildsAccess::subscriptionRequired: return "subscriptionRequired";
    case BuildsAccess::publicationLimitReached: return "publicationLimitReached";
    case BuildsAccess::ok: break;
  }
  return "ok";
}

}  // namespace tovik::platform
