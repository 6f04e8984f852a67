/*
 * Gives the sync phases and error kinds their text through switches that return from each case.
 * The return after each switch catches values outside the enumerators.
 */
#include "platform/client/account_model/platform_sync_state.h"

namespace tovik::platform {

const char* platformOpPhaseName(PlatformOpPhase phase) {
  switch (phase) {
    case PlatformOpPhase::idle:
      return "idle";
    case PlatformOpPhase::running:
      return "running";
    case PlatformOpPhase::done:
      return "done";
    case PlatformOpPhase::error:
      return "error";
  }
  // Reached only by a number cast to the enum that matches none of the four cases; it then reads
  // as idle.
  return "idle";
}

const char* platformSyncErrorKindName(PlatformSyncErrorKind kind) {
  switch (kind) {
    case PlatformSyncErrorKind::notLinked:
      return "notLinked";
    case PlatformSyncErrorKind::noRevision:
      return "noRevision";
    case PlatformSyncErrorKind::manifestInvalid:
      return "manifestInvalid";
    case PlatformSyncErrorKind::rateLimited:
      return "rateLimited";
    case PlatformSyncErrorKind::server:
      return "server";
  }
  return "server";
}

}  // namespace tovik::platform
