#pragma once

#include <memory>
#include <optional>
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

// Where the studio's vocabulary may come from, in the order they are tried.
struct VocabularySources {
  // The installed assets: a folder holding the manifest and the documents it lists.
  std::string installedFolder;
  // Folders of metadata documents in a development checkout, relative to the working directory
  // (or one level above it).
  std::vector<std::string> checkoutFolders;
  std::string workingDirectory;

  friend bool operator==(const VocabularySources&, const VocabularySources&) = default;
};

// Builds one registry from metadata documents: the installed builder assets, or a folder of
// documents such as a project's own "analyzer" folder.
class BuilderRegistryLoader {
 public:
  // The installed assets' manifest, listing the documents in load order.
  static constexpr std::string_view kManifestFileName = "manifest.json";
  static constexpr std::string_view kParsersDocument = "parsers";
  // The metadata folder of the installed assets, beside the program, and of a checkout.
  static constexpr std::string_view kMetadataFolder = "assets/metadata";

  // The studio's vocabulary, read on the first call from the default sources and kept for the
  // life of the process; an empty registry, once kept, stays.
  [[nodiscard]] static base::Future<std::shared_ptr<const BuilderRegistry>> loadAutoDetect();
  // The installed assets beside the running program; never a folder found from the working
  // directory.
  [[nodiscard]] static VocabularySources defaultSources();
  // The search behind loadAutoDetect, uncached: the installed assets when they are complete,
  // else every document of the checkout folders that exist, else an empty registry.
  [[nodiscard]] static base::Future<BuilderRegistry> detect(VocabularySources sources);

  // Installed documents by their listed names: each but "parsers" is read with imports found by
  // name or by file name; a document whose read fails contributes nothing. Merged in order, the
  // "parsers" document (read without imports) last.
  [[nodiscard]] static base::Future<BuilderRegistry> loadDocuments(std::vector<MetadataDocument> documents);
  // The documents a manifest lists, read from the manifest's folder; a missing or unreadable
  // manifest gives an empty registry.
  [[nodiscard]] static base::Future<BuilderRegistry> loadInstalled(std::string folder);
  // As loadInstalled, but nothing when the manifest or a document it lists is missing, so that
  // the caller can try another source. A malformed manifest throws.
  [[nodiscard]] static base::Future<std::optional<BuilderRegistry>> tryLoadInstalled(std::string folder);
  // Every .tovik file under the folder, in listing order (as loadFromDirectories).
  [[nodiscard]] static base::Future<BuilderRegistry> loadFromDirectory(std::string folder);
  // Every .tovik file under each folder that exists, folder by folder, in listing order; imports
  // find a document by its path or by its file name anywhere in the folders. Files ending in
  // "parsers.tovik" are not descriptors; the last one named exactly so is read last, without
  // imports. An error while checking or reading a folder is the caller's.
  [[nodiscard]] static base::Future<BuilderRegistry> loadFromDirectories(std::vector<std::string> folders);

  // Builders and resolver key lists of later registries replace earlier ones of the same name;
  // a value type comes from the first registry that declares it. Parser documentation is not
  // carried over.
  [[nodiscard]] static BuilderRegistry merge(const std::vector<BuilderRegistry>& registries);
};

}  // namespace tovik::analysis
