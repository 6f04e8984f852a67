#pragma once

#include <optional>
#include <string>

#include "project/manifest/project_manifest.h"

namespace tovik::editor {

// The artifact a configuration builds: its own, else the one its target makes.
std::string effectiveArtifactOf(const project::BuildConfiguration& configuration);

// The Android configuration an app-store one can be made from: the first that builds an "apk",
// none once any Android configuration builds an "aab".
const project::BuildConfiguration* storeCandidateOf(const project::ProjectManifest& manifest);

// The manifest with an "aab" copy of the candidate appended under "<name>_store" (then
// "<name>_store2", ...), and that name; none without a candidate.
std::optional<std::pair<project::ProjectManifest, std::string>> withStoreConfiguration(
    const project::ProjectManifest& manifest);

}  // namespace tovik::editor
