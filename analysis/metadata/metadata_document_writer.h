#pragma once

#include <string>
#include <vector>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/value_type_metadata.h"

namespace tovik::analysis {

// What one metadata document declares, in the order it is written.
struct MetadataDocumentContent {
  std::vector<BuilderMetadata> builders;
  std::vector<ValueTypeMetadata> valueTypes;
  // Resolver name and its parameter names.
  std::vector<std::pair<std::string, std::vector<std::string>>> resolverKeys;

  friend bool operator==(const MetadataDocumentContent&, const MetadataDocumentContent&) = default;
};

// Writes the declarations as a metadata document that the registry reads back into the same
// records. The build's vocabulary generator hands it the builders' own parameter tables.
[[nodiscard]] std::string writeMetadataDocument(const MetadataDocumentContent& content);

// The installed assets' manifest: {"files": [...]} naming the documents in load order.
[[nodiscard]] std::string writeMetadataManifest(const std::vector<std::string>& files);

}  // namespace tovik::analysis
