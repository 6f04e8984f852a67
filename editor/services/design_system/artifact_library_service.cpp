/*
 * Merges one store category with the fonts imported on this machine, and copies files from either
 * into a kit. Imports live in a folder per slug under the cache root, beside an index that is read
 * from disk at each use and rewritten whole. Subclasses turn store artifacts and index records
 * into entries and supply the record an import writes. Store failures turn into empty or shorter
 * results, while file errors during an import or a font copy are not caught here.
 */
#include "editor/services/design_system/artifact_library_service.h"

#include <chrono>
#include <map>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "platform/store/store_artifact.h"
#include "platform/store/tovik_store.h"

namespace tovik::editor {
namespace {

std::string libraryLowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

std::string libraryLastSegment(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One artifact per id: the newest by version, the first listed on a tie, in first-listed order.
std::vector<platform::StoreArtifact> libraryNewestPerId(
    const std::vector<platform::StoreArtifact>& artifacts) {
  std::vector<platform::StoreArtifact> kept;
  // Maps an id to its position in kept, so a newer version can take the place of the older one.
  std::map<std::string, std::size_t> at;
  for (const platform::StoreArtifact& artifact : artifacts) {
    auto found = at.find(artifact.id);
    if (found == at.end()) {
      at.emplace(artifact.id, kept.size());
      kept.push_back(artifact);
    } else if (ArtifactLibraryNames::compareVersions(artifact.version, kept[found->second].version) > 0) {
      // Only a strictly newer version gets here, and it keeps the older one's position: a 1.0, b
      // 2.0, a 1.1 gives a 1.1, b 2.0.
      kept[found->second] = artifact;
    }
  }
  return kept;
}

// Goes by the name alone, in either case: "A.OTF" passes, and a name without a dot does not.
bool libraryIsFontFile(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = libraryLowerAscii(name.substr(dot + 1));
  return ext == "ttf" || ext == "otf";
}

}  // namespace

std::optional<std::string> artifactExtraText(const platform::StoreArtifact& artifact,
                                             const std::string& key) {
  // A null counts as no value. A string comes back without quotes, and any other value as its JSON
  // text, so the number 400 gives "400".
  for (const auto& [name, value] : artifact.extra)
    if (name == key && !value->is_null()) return value->is_string() ? value->get<std::string>() : value->dump();
  return std::nullopt;
}

bool artifactExtraFlag(const platform::StoreArtifact& artifact, const std::string& key) {
  // The first entry with the name decides, and only a JSON true counts: the string "true" gives
  // false.
  for (const auto& [name, value] : artifact.extra)
    if (name == key) return value->is_boolean() && value->get<bool>();
  return false;
}

template <class Entry>
ArtifactLibraryService<Entry>::ArtifactLibraryService(ArtifactLibrarySettings settings)
    : settings_(std::move(settings)) {}

template <class Entry>
ArtifactLibraryService<Entry>::~ArtifactLibraryService() = default;

template <class Entry>
std::string ArtifactLibraryService<Entry>::localDir() const {
  return settings_.cacheRoot + "/" + settings_.category + "/_local";
}

template <class Entry>
std::string ArtifactLibraryService<Entry>::localIndexPath() const {
  return localDir() + "/index.json";
}

template <class Entry>
base::Json ArtifactLibraryService<Entry>::readLocalIndex() const {
  try {
    if (!base::isFile(localIndexPath())) return base::Json::object();
    base::Json index = base::parseJson(base::readFile(localIndexPath()));
    // An array or a plain value parses but holds no slugs, so it falls through to the empty object
    // below.
    if (index.is_object()) return index;
  } catch (const std::exception&) {
    // A broken index reads as empty; the next import rewrites it.
  }
  return base::Json::object();
}

template <class Entry>
base::Future<void> ArtifactLibraryService<Entry>::writeLocalIndex(base::Json index) {
  // Replaces the whole index, so the caller must pass the records it wants to keep along with the
  // new one.
  return settings_.files->writeBytes(localIndexPath(), base::writePrettyJson(index));
}

template <class Entry>
std::optional<std::string> ArtifactLibraryService<Entry>::localTtf(const std::string& slug) const {
  const std::string folder = localDir() + "/" + slug;
  // Looks at the disk and not at the index, so an import whose file has been deleted gives none.
  for (const char* name : {"/font.ttf", "/font.otf"})
    if (base::isFile(folder + name)) return folder + name;
  return std::nullopt;
}

template <class Entry>
base::Future<std::vector<Entry>> ArtifactLibraryService<Entry>::storeEntries_() {
  // survives-wait(this): the font libraries make each library once and keep it for the studio's run
  std::vector<Entry> entries;
  if (!settings_.store) co_return entries;
  base::Future<std::vector<platform::StoreArtifact>> listing =
      settings_.store->listCategory(settings_.category);
  const std::vector<platform::StoreArtifact> listed = co_await listing;
  // Reducing to one artifact per id first means the cache is asked only about versions that will
  // be shown. The checks run one after another, which keeps the entries in listing order.
  for (const platform::StoreArtifact& artifact : libraryNewestPerId(listed)) {
    base::Future<bool> checking =
        settings_.store->isCached(settings_.category, artifact.id, artifact.version, artifact.variant);
    const bool cached = co_await checking;
    entries.push_back(mapArtifact(artifact, cached));
  }
  co_return entries;
}

template <class Entry>
base::Future<std::vector<Entry>> ArtifactLibraryService<Entry>::catalog() {
  std::vector<Entry> entries;
  try {
    base::Future<std::vector<Entry>> listing = storeEntries_();
    // Assigned only once the whole listing has succeeded: a failure halfway leaves no store
    // entries instead of a part of them.
    entries = co_await listing;
  } catch (...) {
    // Offline or a bad manifest: the local imports alone.
  }
  const base::Json index = readLocalIndex();
  // A record that is not an object is replaced by an empty one, because localEntry relies on
  // getting an object. The slug still shows up in the catalog.
  for (const auto& [slug, record] : index.items())
    entries.push_back(localEntry(slug, record.is_object() ? record : base::Json::object()));
  co_return entries;
}

template <class Entry>
base::Future<std::optional<std::string>> ArtifactLibraryService<Entry>::ensure(Entry entry) {
  // Local entries are answered from the import folder alone and never reach the store, which does
  // not know their slugs as its own artifacts.
  if (entry.local) co_return localTtf(entry.slug);
  if (!settings_.store) co_return std::nullopt;
  try {
    // For a store entry the slug serves as the artifact id. A failed resolve is caught below and
    // reads as an unavailable file.
    base::Future<std::string> resolving =
        settings_.store->resolve(settings_.category, entry.slug, entry.version);
    co_return co_await resolving;
  } catch (...) {
    co_return std::nullopt;
  }
}

template <class Entry>
base::Future<std::optional<std::string>> ArtifactLibraryService<Entry>::importLocalFile(
    std::string sourcePath, std::string slug) {
  // survives-wait(this): the font libraries make each library once and keep it for the studio's run
  if (!base::isFile(sourcePath)) co_return std::nullopt;
  // fileExt answers only "ttf" or "otf", so the copy always gets one of the two names that
  // localTtf looks for.
  const std::string ext = fileExt(sourcePath);
  const std::string folder = localDir() + "/" + slug;
  // The folder has to exist before the copy starts, so its creation is awaited first.
  base::Future<void> making = settings_.files->createDirectory(folder);
  co_await making;
  base::Future<void> copying = settings_.files->copy(sourcePath, folder + "/font." + ext);
  co_await copying;
  co_return ext;
}

template <class Entry>
base::Future<std::optional<Entry>> ArtifactLibraryService<Entry>::addLocal(std::string sourcePath,
                                                                           std::string family) {
  const std::string slug = slugOf(family);
  base::Future<std::optional<std::string>> importing = importLocalFile(sourcePath, slug);
  const std::optional<std::string> ext = co_await importing;
  if (!ext) co_return std::nullopt;
  // Read only after the copy has finished: no record is made for a missing source, and records
  // that other imports wrote during the wait are seen.
  base::Json index = readLocalIndex();
  const base::Json record = localRecord(family, *ext);
  // The slug is the key, so importing "Open Sans" and later "open-sans" leaves one record, the
  // later one.
  index[slug] = record;
  base::Future<void> writing = writeLocalIndex(std::move(index));
  co_await writing;
  co_return localEntry(slug, record);
}

template <class Entry>
base::Future<void> ArtifactLibraryService<Entry>::vendorLicense(std::string kitRoot, std::string family,
                                                                std::optional<std::string> licenseUrl) {
  // survives-wait(this): the font libraries make each library once and keep it for the studio's run
  if (!licenseUrl || licenseUrl->empty() || !settings_.fetcher) co_return;
  try {
    // A private folder of our own, so no other user can put a link where the licence is written.
    base::TempDir scratch("tovik-licence");
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::string downloaded = scratch.file("tovik_lic_" + std::to_string(micros));
    // The download goes to the scratch folder first and reaches the kit only when complete, so a
    // failed fetch writes nothing there.
    base::Future<void> fetching = settings_.fetcher->download(*licenseUrl, downloaded);
    co_await fetching;
    base::Future<std::string> reading = settings_.files->readBytes(downloaded);
    const std::string bytes = co_await reading;
    // The licence is named by slug and the font by its cleaned family name: "Open Sans" gives
    // "open-sans-LICENSE.txt" beside "OpenSans.ttf".
    const std::string target = join(kitRoot, settings_.kitFolder + "/" + slugOf(family) + "-LICENSE.txt");
    base::Future<void> writing = settings_.files->writeBytes(target, bytes);
    co_await writing;
  } catch (...) {
    // The font stays in the kit without its licence.
  }
}

template <class Entry>
base::Future<std::optional<VendoredKitPath>> ArtifactLibraryService<Entry>::vendorToKit(std::string kitRoot,
                                                                                        Entry entry) {
  // survives-wait(this): the font libraries make each library once and keep it for the studio's run
  base::Future<std::optional<std::string>> ensuring = ensure(entry);
  const std::optional<std::string> file = co_await ensuring;
  if (!file || !base::isFile(*file)) co_return std::nullopt;
  // The extension comes from the file found on disk, not from the entry. The path is relative to
  // the kit, and kitRoot is added only for writing.
  VendoredKitPath placed{entry.family, settings_.kitFolder + "/" + sanitizedFile(entry.family, *file)};
  base::Future<std::string> reading = settings_.files->readBytes(*file);
  const std::string bytes = co_await reading;
  base::Future<void> writing = settings_.files->writeBytes(join(kitRoot, placed.relPath), bytes);
  co_await writing;
  // Comes last because the licence is optional: vendorLicense swallows its own download and write
  // failures, so the placed font is still reported.
  base::Future<void> licensing = vendorLicense(kitRoot, entry.family, entry.licenseUrl());
  co_await licensing;
  co_return placed;
}

template <class Entry>
base::Future<std::vector<VendoredArtifactStatus>> ArtifactLibraryService<Entry>::outdatedVendored(
    std::string root) {
  // survives-wait(this): the font libraries make each library once and keep it for the studio's run
  std::vector<VendoredArtifactStatus> statuses;
  std::vector<platform::StoreArtifact> listed;
  if (!settings_.store) co_return statuses;
  try {
    base::Future<std::vector<platform::StoreArtifact>> listing =
        settings_.store->listCategory(settings_.category);
    listed = co_await listing;
  } catch (...) {
    co_return statuses;
  }
  // Recognises copies by content. It is filled from the full listing, since a kit may hold an old
  // version that libraryNewestPerId would drop. When two artifacts share a digest, the first
  // listed one stays.
  std::map<std::string, platform::StoreArtifact> bySha;
  for (const platform::StoreArtifact& artifact : listed)
    if (artifact.sha256) bySha.emplace(libraryLowerAscii(*artifact.sha256), artifact);
  std::map<std::string, platform::StoreArtifact> newest;
  for (const platform::StoreArtifact& artifact : libraryNewestPerId(listed))
    newest.emplace(artifact.id, artifact);
  // A kit keeps its copies in the kit folder; a project the kit was applied to, in its data folder.
  for (const std::string& relative : {settings_.kitFolder, settings_.projectFolder}) {
    const std::string folder = join(root, relative);
    // An empty setting would make join point at the root itself, so it is passed over, as is a
    // folder that does not exist.
    if (relative.empty() || !base::isDirectory(folder)) continue;
    for (const base::DirectoryEntry& each : base::listDirectory(folder)) {
      // The name is tested first, so that other files are not hashed.
      if (each.type != base::FileType::file || !libraryIsFontFile(each.path)) continue;
      std::string digest;
      try {
        // A file that cannot be read is passed over, and the rest are still checked.
        digest = base::crypto::hexOf(base::crypto::sha256OfFile(folder + "/" + each.path));
      } catch (const std::exception&) {
        continue;
      }
      auto copy = bySha.find(digest);
      // An unknown digest means the file matches no listed artifact, for example after an edit or
      // when it came from elsewhere. Its name plays no part.
      if (copy == bySha.end()) continue;
      auto latest = newest.find(copy->second.id);
      // Only a strictly newer version is reported: a copy at 1.2 is outdated when the store has
      // 1.10, but not when its newest is 1.2.
      if (latest == newest.end() || compareVersions(latest->second.version, copy->second.version) <= 0)
        continue;
      // The family shown is the newest artifact's, or its id when the manifest names none.
      statuses.push_back({artifactExtraText(latest->second, "family").value_or(latest->second.id),
                          relative + "/" + libraryLastSegment(each.path), copy->second.version,
                          latest->second.version});
    }
  }
  co_return statuses;
}

// The member templates are defined in this source file, so other files can link only against the
// entry types instantiated here. A new entry type needs its own line.
template class ArtifactLibraryService<FontEntry>;
template class ArtifactLibraryService<IconFontEntry>;

}  // namespace tovik::editor
