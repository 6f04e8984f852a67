#include "analysis/metadata/builder_registry_loader.h"

#include <filesystem>
#include <iostream>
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

// "myparsers.tovik" and the like are neither descriptors nor the parsers document.
bool isOtherParsersFile(const MetadataDocument& document) {
  const std::string name = lastSegment(document.path);
  return name.ends_with("parsers.tovik") && name != "parsers.tovik";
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
    if (isOtherParsersFile(document)) continue;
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

base::Future<std::optional<BuilderRegistry>> BuilderRegistryLoader::tryLoadInstalled(std::string folder) {
  const std::string manifestPath = base::joinPath(folder, kManifestFileName);
  if (!base::isFile(manifestPath)) co_return std::nullopt;
  const base::Json manifest = base::parseJson(base::readTextFile(manifestPath));
  const base::Json* files = base::getArray(manifest, "files");
  if (files == nullptr) throw std::runtime_error(std::string(kManifestFileName) + ": \"files\" is not a list");
  std::vector<MetadataDocument> documents;
  for (const base::Json& file : *files) {
    if (!file.is_string()) throw std::runtime_error(std::string(kManifestFileName) + ": a file name is not a text");
    // The manifest names documents without their extension.
    const std::string name = file.get<std::string>();
    const std::string path = name.ends_with(kExtension) ? name : name + std::string(kExtension);
    const std::string full = base::joinPath(folder, path);
    if (!base::isFile(full)) co_return std::nullopt;
    documents.push_back(MetadataDocument{name, base::readTextFile(full)});
  }
  const std::size_t read = documents.size();
  BuilderRegistry registry = co_await loadDocuments(std::move(documents));
  if (read > 0 && registry.allBuilders().empty()) {
    std::cerr << "[builders] " << read
              << " descriptor assets loaded but NO builders parsed — assets/builders/ is stale or malformed. Run "
                 "`make builders-pack`.\n";
  }
  co_return registry;
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadInstalled(std::string folder) {
  std::optional<BuilderRegistry> registry;
  try {
    registry = co_await tryLoadInstalled(std::move(folder));
  } catch (const std::exception&) {
    // Without readable assets the vocabulary is empty.
  }
  co_return registry ? std::move(*registry) : BuilderRegistry();
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadFromDirectory(std::string folder) {
  std::vector<std::string> folders;
  folders.push_back(std::move(folder));
  co_return co_await loadFromDirectories(std::move(folders));
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadFromDirectories(std::vector<std::string> folders) {
  std::vector<MetadataDocument> documents;
  try {
    for (const std::string& folder : folders) {
      if (!base::isDirectory(folder)) continue;
      for (const base::DirectoryEntry& entry : base::listDirectory(folder, base::Recursion::recursive)) {
        if (!entry.path.ends_with(kExtension)) continue;
        const std::string full = base::joinPath(folder, entry.path);
        // Links are followed: what counts is what they point to.
        if (entry.type != base::FileType::file && !base::isFile(full)) continue;
        documents.push_back(MetadataDocument{entry.path, base::readTextFile(full)});
      }
    }
  } catch (const std::exception&) {
    co_return BuilderRegistry();
  }
  co_return co_await loadDocuments(std::move(documents));
}

VocabularySources BuilderRegistryLoader::defaultSources() {
  VocabularySources sources;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) sources.installedFolder = (program.parent_path() / std::string(kMetadataFolder)).string();
  sources.checkoutFolders = {std::string(kMetadataFolder)};
  sources.workingDirectory = base::currentDirectory();
  return sources;
}

base::Future<BuilderRegistry> BuilderRegistryLoader::detect(VocabularySources sources) {
  if (!sources.installedFolder.empty()) {
    std::optional<BuilderRegistry> installed = co_await tryLoadInstalled(sources.installedFolder);
    if (installed) co_return std::move(*installed);
  }
  std::vector<std::string> taken;
  for (const std::string& folder : sources.checkoutFolders) {
    const std::string here = base::joinPath(sources.workingDirectory, folder);
    const std::string above = base::joinPath(sources.workingDirectory, "../" + folder);
    if (base::isDirectory(here)) {
      taken.push_back(here);
    } else if (base::isDirectory(above)) {
      taken.push_back(above);
    }
  }
  if (taken.empty()) co_return BuilderRegistry();
  co_return co_await loadFromDirectories(std::move(taken));
}

base::Future<std::shared_ptr<const BuilderRegistry>> BuilderRegistryLoader::loadAutoDetect() {
  // The one process-wide vocabulary; never cleared or replaced.
  static std::shared_ptr<const BuilderRegistry> cached;
  if (!cached) cached = std::make_shared<const BuilderRegistry>(co_await detect(defaultSources()));
  co_return cached;
}

}  // namespace tovik::analysis
