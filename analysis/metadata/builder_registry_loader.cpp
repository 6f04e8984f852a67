#include "analysis/metadata/builder_registry_loader.h"

#include <unordered_map>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

constexpr std::string_view kExtension = ".tovik";

std::string withoutExtension(std::string_view path) {
  if (path.ends_with(kExtension)) path.remove_suffix(kExtension.size());
  return std::string(path);
}

std::string lastSegment(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool isParsersDocument(const MetadataDocument& document) {
  return withoutExtension(lastSegment(document.path)) == BuilderRegistryLoader::kParsersDocument;
}

// Finds the document an import names: by its path, by its path without the extension, by its
// last segment without the extension, or by its last segment.
language::TovikImportLoader importLoaderOver(std::shared_ptr<const std::vector<MetadataDocument>> documents) {
  return [documents](const std::string& path) -> base::Future<std::optional<std::string>> {
    using Key = std::string (*)(const std::string&);
    const Key keys[] = {
        [](const std::string& p) { return p; },
        [](const std::string& p) { return withoutExtension(p); },
        [](const std::string& p) { return withoutExtension(lastSegment(p)); },
        [](const std::string& p) { return lastSegment(p); },
    };
    for (const Key key : keys) {
      for (const MetadataDocument& document : *documents) {
        if (key(document.path) == path) return base::makeReadyFuture(std::optional<std::string>(document.text));
      }
    }
    return base::makeReadyFuture(std::optional<std::string>());
  };
}

base::Future<BuilderRegistry> readOne(MetadataDocument document, language::TovikImportLoader loader) {
  try {
    co_return co_await BuilderRegistry::fromTovikAsync(document.text, loader, document.path);
  } catch (const std::exception&) {
  }
  // A document that cannot be read contributes nothing; the others still count.
  co_return BuilderRegistry();
}

}  // namespace

BuilderRegistry BuilderRegistryLoader::merge(const std::vector<BuilderRegistry>& registries) {
  BuilderRegistry merged;
  for (const BuilderRegistry& registry : registries) {
    for (const BuilderMetadata* builder : registry.allBuilders()) merged.registerBuilder(*builder);
    for (const ValueTypeMetadata* type : registry.allValueTypes()) {
      if (merged.getValueType(type->name) == nullptr) merged.registerValueType(*type);
    }
    for (const auto& [name, keys] : registry.resolverTable().entries()) {
      (void)merged.registerResolverKeys(name, *keys);
    }
  }
  return merged;
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadDocuments(std::vector<MetadataDocument> documents) {
  auto shared = std::make_shared<const std::vector<MetadataDocument>>(std::move(documents));
  const language::TovikImportLoader loader = importLoaderOver(shared);
  std::vector<BuilderRegistry> registries;
  std::optional<BuilderRegistry> parsers;
  for (const MetadataDocument& document : *shared) {
    if (isParsersDocument(document)) {
      try {
        parsers = BuilderRegistry::fromTovik(document.text);
      } catch (const std::exception&) {
        parsers = BuilderRegistry();
      }
      continue;
    }
    registries.push_back(co_await readOne(document, loader));
  }
  if (parsers) registries.push_back(std::move(*parsers));
  co_return merge(registries);
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadInstalled(std::string folder) {
  std::vector<MetadataDocument> documents;
  try {
    const base::Json manifest = base::parseJson(base::readTextFile(base::joinPath(folder, kManifestFileName)));
    if (const base::Json* files = base::getArray(manifest, "files")) {
      for (const base::Json& file : *files) {
        if (!file.is_string()) continue;
        const std::string path = file.get<std::string>();
        documents.push_back(MetadataDocument{path, base::readTextFile(base::joinPath(folder, path))});
      }
    }
  } catch (const std::exception&) {
    // Without readable assets the vocabulary is empty.
    co_return BuilderRegistry();
  }
  co_return co_await loadDocuments(std::move(documents));
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadFromDirectory(std::string folder) {
  std::vector<MetadataDocument> documents;
  try {
    for (const base::DirectoryEntry& entry : base::listDirectory(folder, base::Recursion::recursive)) {
      if (entry.type != base::FileType::file || !entry.path.ends_with(kExtension)) continue;
      documents.push_back(MetadataDocument{entry.path, base::readTextFile(base::joinPath(folder, entry.path))});
    }
  } catch (const std::exception&) {
    co_return BuilderRegistry();
  }
  co_return co_await loadDocuments(std::move(documents));
}

}  // namespace tovik::analysis
