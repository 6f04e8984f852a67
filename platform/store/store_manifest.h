#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/manifest_include.h"
#include "platform/store/store_artifact.h"

namespace tovik::platform {

// One manifest document: its artifacts and includes in document order.
struct StoreManifest {
  static constexpr int kSupportedSchema = 2;

  std::vector<StoreArtifact> artifacts;
  std::vector<ManifestInclude> includes;

  // Throws ManifestFormatError for a document the store cannot read.
  static StoreManifest parse(std::string_view text);
  // The artifact of that category, id and version with the variant asked for ("default" when
  // none), or the only one of that version when no variant was asked for.
  std::optional<StoreArtifact> find(const std::string& category, const std::string& id,
                                    const std::string& version,
                                    const std::optional<std::string>& variant) const;
};

}  // namespace tovik::platform
