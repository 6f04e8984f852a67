/*
 * Describes a sync operation as one value: a phase plus the details that fit it. The static
 * functions build the value for each phase and leave the unrelated fields empty, so a result or
 * error from an earlier state does not carry over when the whole value is replaced.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovik::platform {

// In this order: the toolbar compares phases by it.
enum class PlatformOpPhase { idle, running, done, error };
enum class PlatformSyncErrorKind { notLinked, noRevision, manifestInvalid, rateLimited, server };

const char* platformOpPhaseName(PlatformOpPhase phase);
const char* platformSyncErrorKindName(PlatformSyncErrorKind kind);

// Where the last link, sync, restore or download stands.
struct PlatformSyncState {
  PlatformOpPhase phase = PlatformOpPhase::idle;
  std::optional<std::string> revisionLabel;
  std::optional<std::int64_t> fileCount;
  std::optional<PlatformSyncErrorKind> errorKind;
  std::optional<std::string> errorDetail;

  static PlatformSyncState idle() { return {}; }
  static PlatformSyncState running() { return {.phase = PlatformOpPhase::running}; }
  static PlatformSyncState done(std::optional<std::string> label, std::optional<std::int64_t> files) {
    // Designated initializers must follow the declaration order of the fields, so reordering the
    // members means reordering these too.
    return {.phase = PlatformOpPhase::done, .revisionLabel = std::move(label), .fileCount = files};
  }
  static PlatformSyncState failed(PlatformSyncErrorKind kind,
                                  std::optional<std::string> detail = std::nullopt) {
    return {.phase = PlatformOpPhase::error, .errorKind = kind, .errorDetail = std::move(detail)};
  }

  // Compares all five fields, so two done states with the same label but 3 and 4 files are
  // different.
  bool operator==(const PlatformSyncState&) const = default;
};

}  // namespace tovik::platform
