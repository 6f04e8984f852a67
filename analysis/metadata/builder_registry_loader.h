#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "base/async/future.h"

namespace tovik::analysis {

// One metadata document: its path (as imports name it) and its text.
struct MetadataDocument {
  std::string path;
  std::string text;

  friend bool operator==(const MetadataDocument&, const MetadataDocument&) = default;
};

// Builds one registry from metadata documents: the installed builder assets, or a folder of
// documents such as a project's own "analyzer" folder.
class BuilderRegistryLoader {
 public:
  // The installed assets' manifest, listing the documents in load order.
  static constexpr std::string_view kManifestFileName = "manifest.json";
  static constexpr std::string_view kParsersDocument = "parsers";

  // Reads each document (the parsers document without imports, the others with imports among
  // the given documents); a document whose read fails contributes nothing. Merged in order,
  // the parsers document last.
  [[nodiscard]] static base::Future<BuilderRegistry> loadDocuments(std::vector<MetadataDocument> documents);
  // The documents a manifest lists, read from the manifest's folder; a missing or unreadable
  // manifest gives an empty registry.
  [[nodiscard]] static base::Future<BuilderRegistry> loadInstalled(std::string folder);
  // Every .tovik file under the folder, in name order.
  [[nodiscard]] static base::Future<BuilderRegistry> loadFromDirectory(std::string folder);

  // Builders and resolver key lists of later registries replace earlier ones of the same name;
  // a value type comes from the first registry that declares it. Parser documentation is not
  // carried over.
  [[nodiscard]] static BuilderRegistry merge(const std::vector<BuilderRegistry>& registries);
};

}  // namespace tovik::analysis
