/*
 * Finds metadata documents, reads each into its own registry and merges the results into one.
 * Installed assets are listed by a manifest and go through loadDocuments, while folders are walked
 * by loadFromDirectories; both put the texts in a document map that also answers imports, and read
 * the parsers document last. detect chooses between the two sources, and loadAutoDetect keeps its
 * result for the process. A document that fails to parse is dropped in readOne or
 * parsersMetaRegistry, whereas file errors and a malformed manifest are thrown, except through
 * loadInstalled.
 */
#include "analysis/metadata/builder_registry_loader.h"

#include <filesystem>
#include <iostream>
#include <unordered_map>

#include "analysis/metadata/descriptor_document_map.h"
#include "base/files/file_error.h"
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

// Splits at '/' only, so a path with backslashes needs withSlashes first. "ui/row.tovik" gives
// "row.tovik"; a path without a slash comes back whole.
std::string lastSegment(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string withSlashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// The returned loader shares ownership of the map, so it still works if it outlives the function
// that filled it. Keys are tried in the order `candidates` lists them and the first hit wins; no
// hit gives an empty optional, not an error.
language::TovikImportLoader resolverOver(std::shared_ptr<const DescriptorDocumentMap> documents,
                                         std::vector<std::string> (*candidates)(const std::string&)) {
  return [documents, candidates](const std::string& path) -> base::Future<std::optional<std::string>> {
    for (const std::string& key : candidates(path)) {
      if (const std::string* text = documents->find(key)) return base::makeReadyFuture(std::optional<std::string>(*text));
    }
    return base::makeReadyFuture(std::optional<std::string>());
  };
}

// Installed assets are found by their listed name, else by the import's file name.
std::vector<std::string> assetImportKeys(const std::string& path) { return {path, withoutExtension(lastSegment(path))}; }

// Folder documents are found by path, by path with the extension, else by file name.
std::vector<std::string> folderImportKeys(const std::string& path) {
  // "ui/row" is tried as "ui/row", "ui/row.tovik", "row" and "row" again; the path goes first so
  // that a same-named file in another folder is only a fallback.
  std::vector<std::string> keys{path};
  if (!path.ends_with(kExtension)) keys.push_back(path + std::string(kExtension));
  keys.push_back(withoutExtension(lastSegment(path)));
  keys.push_back(lastSegment(path));
  return keys;
}

// The parsers document is read without imports; a document that fails gives an empty registry.
BuilderRegistry parsersMetaRegistry(const std::string* text) {
  if (text == nullptr) return BuilderRegistry();
  try {
    return BuilderRegistry::fromTovik(*text);
  } catch (const std::exception&) {
    return BuilderRegistry();
  }
}

base::Future<BuilderRegistry> readOne(std::string text, language::TovikImportLoader loader, std::string path) {
  try {
    co_return co_await BuilderRegistry::fromTovikAsync(text, loader, path);
  } catch (const std::exception&) {
  }
  // A document that cannot be read contributes nothing; the others still count.
  co_return BuilderRegistry();
}

// Whether a folder exists; an error other than its absence is the caller's.
bool folderExists(const std::string& path) {
  std::error_code error;
  const bool exists = std::filesystem::is_directory(path, error);
  // A missing path can also be reported through `error`, so these two codes just mean false;
  // anything else, such as denied access, must not pass for an absent folder.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
    throw base::FileError("check folder", path, error.value());
  }
  return exists;
}

}  // namespace

BuilderRegistry BuilderRegistryLoader::merge(const std::vector<BuilderRegistry>& registries) {
  BuilderRegistry merged;
  for (const BuilderRegistry& registry : registries) {
    for (const BuilderMetadata* builder : registry.allBuilders()) merged.registerBuilder(*builder);
    for (const ValueTypeMetadata* type : registry.allValueTypes()) {
      // The first declaration wins here, unlike the register calls around it, which replace. With
      // a builder and a value type both declared in registries 1 and 2, the builder comes from 2
      // and the value type from 1.
      if (merged.getValueType(type->name) == nullptr) merged.registerValueType(*type);
    }
    for (const auto& [name, keys] : registry.resolverTable().entries()) {
      (void)merged.registerResolverKeys(name, *keys);
    }
  }
  return merged;
}

base::Future<BuilderRegistry> BuilderRegistryLoader::loadDocuments(std::vector<MetadataDocument> documents) {
  auto map = std::make_shared<DescriptorDocumentMap>();
  for (const MetadataDocument& document : documents) map->set(document.path, document.text);
  const language::TovikImportLoader loader = resolverOver(map, assetImportKeys);
  std::vector<BuilderRegistry> registries;
  for (const auto& [name, text] : map->entries()) {
    if (name == kParsersDocument) continue;
    registries.push_back(co_await readOne(text, loader, name));
  }
  // Added last, so its builders and resolver keys override those of the other documents, while its
  // value types only fill gaps.
  registries.push_back(parsersMetaRegistry(map->find(std::string(kParsersDocument))));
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
    // All or nothing: one listed document missing means an incomplete installation, and detect can
    // then turn to the checkout folders.
    if (!base::isFile(full)) co_return std::nullopt;
    documents.push_back(MetadataDocument{name, base::readTextFile(full)});
  }
  // Taken before the documents are moved away; a count of 0 keeps an empty "files" list from
  // raising the warning below.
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
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    if (!folderExists(folder)) continue;
    const std::string root = withSlashes(base::absolutePath(folder));
    for (const base::DirectoryEntry& entry : base::listDirectory(folder, base::Recursion::recursive)) {
      if (!entry.path.ends_with(kExtension)) continue;
      const std::string full = base::joinPath(root, entry.path);
      // Links are followed: what counts is what they point to.
      if (entry.type != base::FileType::file && !base::isFile(full)) continue;
      files.push_back(full);
    }
  }
  if (files.empty()) co_return BuilderRegistry();
  auto map = std::make_shared<DescriptorDocumentMap>();
  // Kept apart from the map, which holds each text under several keys, so that walking it would
  // read the same document repeatedly.
  std::vector<std::pair<std::string, std::string>> descriptors;
  for (const std::string& file : files) {
    const std::string text = base::readTextFile(file);
    const std::string name = lastSegment(file);
    // "/p/ui/row.tovik" is stored under that path, "/p/ui/row", "row.tovik" and "row". Files of
    // the same name in different folders share the two short keys, where the later one stays;
    // their path keys remain distinct.
    for (const std::string& key : {file, withoutExtension(file), name, withoutExtension(name)}) map->set(key, text);
    if (!file.ends_with("parsers.tovik")) descriptors.emplace_back(file, text);
  }
  const language::TovikImportLoader loader = resolverOver(map, folderImportKeys);
  std::vector<BuilderRegistry> registries;
  for (const auto& [path, text] : descriptors) registries.push_back(co_await readOne(text, loader, path));
  registries.push_back(parsersMetaRegistry(map->find(std::string(kParsersDocument))));
  co_return merge(registries);
}

VocabularySources BuilderRegistryLoader::defaultSources() {
  VocabularySources sources;
  std::error_code error;
  // A program at "/opt/t/studio" gives "/opt/t/assets/metadata". If the link cannot be read, the
  // folder stays empty and detect skips the installed assets; as no checkout folders are set here
  // either, it then gives an empty registry.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Only beside the program (the build puts a copy there): the folder the studio was started
  // from must not change what it knows.
  if (!error) sources.installedFolder = (program.parent_path() / std::string(kMetadataFolder)).string();
  return sources;
}

base::Future<BuilderRegistry> BuilderRegistryLoader::detect(VocabularySources sources) {
  if (!sources.installedFolder.empty()) {
    std::optional<BuilderRegistry> installed = co_await tryLoadInstalled(sources.installedFolder);
    // A loaded set ends the search even if it holds no builders; only an empty optional leads on
    // to the checkout folders. An error thrown by the call above reaches the caller.
    if (installed) co_return std::move(*installed);
  }
  std::vector<std::string> taken;
  for (const std::string& folder : sources.checkoutFolders) {
    // At most one place is taken per folder, the working directory before its parent. The order of
    // the list is kept, so builders of later folders replace same-named ones of earlier folders.
    const std::string here = base::joinPath(sources.workingDirectory, folder);
    const std::string above = base::joinPath(sources.workingDirectory, "../" + folder);
    if (folderExists(here)) {
      taken.push_back(here);
    } else if (folderExists(above)) {
      taken.push_back(above);
    }
  }
  if (taken.empty()) co_return BuilderRegistry();
  co_return co_await loadFromDirectories(std::move(taken));
}

base::Future<std::shared_ptr<const BuilderRegistry>> BuilderRegistryLoader::loadAutoDetect() {
  // The one process-wide vocabulary; never cleared or replaced.
  static std::shared_ptr<const BuilderRegistry> cached;
  // If detect throws, nothing is stored and the next call tries again.
  if (!cached) cached = std::make_shared<const BuilderRegistry>(co_await detect(defaultSources()));
  co_return cached;
}

}  // namespace tovik::analysis
