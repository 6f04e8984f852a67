#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/services/design_system/artifact_library_names.h"
#include "editor/services/design_system/library_entries.h"

namespace tovik::platform {
class ArtifactFetcher;
class TovikStore;
struct StoreArtifact;
}  // namespace tovik::platform

namespace tovik::editor {

class LocalEditorFileSystem;

// What one library is made over.
struct ArtifactLibrarySettings {
  // None: the library has its local imports only.
  std::shared_ptr<platform::TovikStore> store;
  std::shared_ptr<LocalEditorFileSystem> files;
  std::string cacheRoot;
  // Downloads licence files.
  std::shared_ptr<platform::ArtifactFetcher> fetcher;
  // "font" or "iconfont".
  std::string category;
  // Where copied files go inside a kit: "assets/fonts" or "assets/icons".
  std::string kitFolder;
  // Where an applied kit puts them in a project: "data/fonts" or "data/icons".
  std::string projectFolder;
};

// The library over one artifact category: the store's newest artifacts and the person's local
// imports, files made available on disk, imports, copies into a kit with their licence, and
// copies the store has since replaced. Store and network failures never reach the caller.
template <class Entry>
class ArtifactLibraryService : public ArtifactLibraryNames {
 public:
  explicit ArtifactLibraryService(ArtifactLibrarySettings settings);
  virtual ~ArtifactLibraryService();
  ArtifactLibraryService(const ArtifactLibraryService&) = delete;
  ArtifactLibraryService& operator=(const ArtifactLibraryService&) = delete;

  // The store's entries first, then the local ones in index order; never fails.
  [[nodiscard]] base::Future<std::vector<Entry>> catalog();
  // The entry's file on disk, downloaded and verified when needed; none when unavailable.
  [[nodiscard]] base::Future<std::optional<std::string>> ensure(Entry entry);
  // Imports the file under the slug of the family; none when the file does not exist.
  [[nodiscard]] base::Future<std::optional<Entry>> addLocal(std::string sourcePath, std::string family);
  // Copies the file into the slug's local folder; its extension, or none when it does not exist.
  [[nodiscard]] base::Future<std::optional<std::string>> importLocalFile(std::string sourcePath,
                                                                         std::string slug);
  // The local index as an object; empty when missing or unreadable.
  base::Json readLocalIndex() const;
  [[nodiscard]] base::Future<void> writeLocalIndex(base::Json index);
  std::string localDir() const;
  std::string localIndexPath() const;
  std::optional<std::string> localTtf(const std::string& slug) const;
  // Copies the entry's file (and licence) into the kit; none when the file is unavailable.
  [[nodiscard]] base::Future<std::optional<VendoredKitPath>> vendorToKit(std::string kitRoot, Entry entry);
  // Downloads the licence into the kit's folder beside the file; failures leave no licence.
  [[nodiscard]] base::Future<void> vendorLicense(std::string kitRoot, std::string family,
                                                 std::optional<std::string> licenseUrl);
  // The copies in `root`'s kit folder and project folder whose artifact the store has in a newer
  // version.
  [[nodiscard]] base::Future<std::vector<VendoredArtifactStatus>> outdatedVendored(std::string root);

  const std::string& category() const { return settings_.category; }
  const std::string& kitFolder() const { return settings_.kitFolder; }

 protected:
  virtual Entry mapArtifact(const platform::StoreArtifact& artifact, bool cached) const = 0;
  // An entry of the local index; `record` is an object.
  virtual Entry localEntry(const std::string& slug, const base::Json& record) const = 0;
  // The index record an import writes.
  virtual base::Json localRecord(const std::string& family, const std::string& ext) const = 0;

 private:
  base::Future<std::vector<Entry>> storeEntries_();

  ArtifactLibrarySettings settings_;
};

// The text of the artifact's extra manifest key, or none.
std::optional<std::string> artifactExtraText(const platform::StoreArtifact& artifact, const std::string& key);
// Whether the artifact's extra key is true.
bool artifactExtraFlag(const platform::StoreArtifact& artifact, const std::string& key);

}  // namespace tovik::editor
