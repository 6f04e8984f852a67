/*
 * Offers an app-store build for a project that has an Android "apk" configuration but no "aab"
 * one, by copying the former. The manifest passed in is not changed: the result is a full copy
 * with the addition at its end.
 */
#include "editor/services/store_configuration.h"

namespace tovik::editor {

std::string effectiveArtifactOf(const project::BuildConfiguration& configuration) {
  if (configuration.artifact) return *configuration.artifact;
  if (configuration.target == "android") return "apk";
  if (configuration.target == "ios") return "ipa";
  if (configuration.target == "macos") return "dmg";
  if (configuration.target == "web") return "site";
  return configuration.target;
}

// The pointer refers into `manifest.configurations`, so it is valid only while that list lives
// unchanged.
const project::BuildConfiguration* storeCandidateOf(const project::ProjectManifest& manifest) {
  const project::BuildConfiguration* candidate = nullptr;
  for (const project::BuildConfiguration& configuration : manifest.configurations) {
    if (configuration.target != "android") continue;
    const std::string artifact = effectiveArtifactOf(configuration);
    // Ends the whole search, even when an earlier "apk" was already noted.
    if (artifact == "aab") return nullptr;
    if (artifact == "apk" && !candidate) candidate = &configuration;
  }
  return candidate;
}

std::optional<std::pair<project::ProjectManifest, std::string>> withStoreConfiguration(
    const project::ProjectManifest& manifest) {
  const project::BuildConfiguration* candidate = storeCandidateOf(manifest);
  if (!candidate) return std::nullopt;
  const std::string base = candidate->name + "_store";
  std::string name = base;
  // With "release_store" and "release_store2" both taken, the loop stops at "release_store3".
  for (int suffix = 2; manifest.configurationByName(name); ++suffix) name = base + std::to_string(suffix);
  project::BuildConfiguration added = *candidate;
  added.name = name;
  added.artifact = "aab";
  project::ProjectManifest changed = manifest;
  changed.configurations.push_back(std::move(added));
  return std::pair{std::move(changed), name};
}

}  // namespace tovik::editor
