#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json/json_fwd.h"
#include "platform/content_crypto/content_time.h"
#include "platform/content_crypto/manifest_file.h"

namespace tovik::platform {

// The signed part of a revision manifest.
struct RevisionManifestPayload {
  std::string projectId;
  std::string revisionId;
  std::int64_t revision = 0;
  ContentTime issuedAt{};
  std::optional<std::int64_t> minRuntime;
  std::vector<ManifestFile> files;
  // Slice name → paths, in document order.
  std::vector<std::pair<std::string, std::vector<std::string>>> slices;
  std::vector<std::uint8_t> sealedProjectKey;

  // Throws std::invalid_argument for a member of the wrong type.
  static RevisionManifestPayload fromJson(const base::Json& json);
  // The map the manifest signature covers, with every reading default applied.
  base::Json toJson() const;
  bool operator==(const RevisionManifestPayload&) const = default;
};

}  // namespace tovik::platform
