#pragma once

#include "platform/store/artifact_key.h"

namespace tovik::platform {

enum class ArtifactState { queued, downloading, verifying, unpacking, done, failed };

// One step of a download; no byte counts.
struct ArtifactProgress {
  ArtifactKey key;
  ArtifactState state = ArtifactState::queued;

  bool isActive() const { return state < ArtifactState::done; }
  bool operator==(const ArtifactProgress&) const = default;
};

}  // namespace tovik::platform
