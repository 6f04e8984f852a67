#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json/json_box.h"
#include "base/json/json_fwd.h"
#include "platform/store/artifact_key.h"
#include "platform/store/store_source.h"

namespace tovik::platform {

// One artifact entry of a manifest.
struct StoreArtifact {
  std::string category;
  std::string id;
  std::string version = "1";
  std::string variant = "default";
  std::optional<std::int64_t> size;
  std::optional<std::string> sha256;
  std::vector<StoreSource> sources;
  std::string unpack = "none";
  bool executable = false;
  std::optional<std::string> license;
  std::vector<std::string> dependsOn;
  // Every other key, in document order.
  std::vector<std::pair<std::string, base::JsonBox>> extra;

  // None for an entry without text "category" and "id"; throws ManifestFormatError for a
  // "sha256" or "license" that is not text.
  static std::optional<StoreArtifact> fromJson(const base::Json& json);
  base::Json toJson() const;

  ArtifactKey artifactKey() const { return {category, id, version, variant}; }
  std::string key() const { return artifactKey().value(); }
  // The last path segment of the first source's URL, else the id.
  std::string fileName() const;
  bool operator==(const StoreArtifact&) const = default;
};

}  // namespace tovik::platform
