#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/loop/blocking_workers.h"
#include "base/loop/clock.h"
#include "platform/store/artifact_fetcher.h"
#include "platform/store/artifact_progress.h"
#include "base/loop/blocking_workers.h"
#include "platform/store/cache_index.h"
#include "platform/store/manifest_ref_source.h"
#include "platform/store/store_manifest.h"

namespace tovik::platform {

// A verified download cache of the artifacts a manifest tree lists. Files live under the cache
// root at "<category>/<id>/<version>/<variant>/<file name>"; what is there is recorded in the
// cache index all stores of the machine share. Failures are StoreStateError with the texts the
// callers show.
// survives-wait(this): its users hold it by a shared pointer while they wait for it (the font libraries for
// the studio's whole run, the updater and the knowledge update in the waiting frame).
class TovikStore {
 public:
  static constexpr std::chrono::seconds kManifestLifetime{300};

  TovikStore(std::string cacheRoot, std::shared_ptr<ArtifactFetcher> fetcher, ManifestSource manifestSource,
             std::string scope);
  // Manifests downloaded from under `baseUrl`.
  static std::unique_ptr<TovikStore> forUrl(std::string baseUrl, std::string cacheRoot,
                                            std::shared_ptr<ArtifactFetcher> fetcher);
  ~TovikStore();
  TovikStore(const TovikStore&) = delete;
  TovikStore& operator=(const TovikStore&) = delete;

  // Loads and reconciles the index once; a call while the first runs waits for it, and once the
  // index is loaded a call returns at once. A failure to write the reconciled index fails only
  // the call that made it; the index writes it again with its next change.
  base::Future<void> init();
  // Every artifact of the category in the manifest tree, one per key.
  base::Future<std::vector<StoreArtifact>> listCategory(std::string category);
  // The cached file's path, downloaded and verified (with its dependencies) when needed.
  base::Future<std::string> resolve(std::string category, std::string id, std::string version,
                                    std::optional<std::string> variant = std::nullopt);
  base::Future<bool> isCached(std::string category, std::string id, std::string version,
                              std::string variant = "default");
  // Drops the index entry and the artifact's folder; without an entry nothing happens.
  base::Future<void> evict(std::string category, std::string id, std::string version,
                           std::string variant = "default");

  base::Stream<ArtifactProgress> progress() const { return progress_.stream(); }
  // The downloads in an active state, after every progress event.
  base::Stream<std::vector<ArtifactProgress>> activeDownloads() const { return activeDownloads_.stream(); }

  const std::string& cacheRoot() const { return cacheRoot_; }
  const std::string& scope() const { return scope_; }

 private:
  struct CachedManifest {
    base::TimePoint freshUntil;
    StoreManifest manifest;
  };

  base::Future<void> initOnce_();
  base::Future<StoreManifest> loadRef_(std::string ref);
  // Visits the tree depth-first from `ref`; `visit` answers true to end the walk.
  base::Future<bool> walk_(std::string ref, std::string category,
                           std::shared_ptr<std::vector<std::string>> visited,
                           std::function<bool(const StoreManifest&)> visit);
  base::Future<std::optional<StoreArtifact>> findArtifact_(std::string category, std::string id,
                                                           std::string version,
                                                           std::optional<std::string> variant);
  base::Future<std::string> resolveChain_(std::string category, std::string id, std::string version,
                                          std::optional<std::string> variant, std::vector<std::string> chain);
  base::Future<std::string> ensure_(StoreArtifact artifact);
  base::Future<bool> digestAgrees_(StoreArtifact artifact, CacheEntry entry, std::string path);
  base::Future<std::string> download_(StoreArtifact artifact);
  base::Future<void> record_(const StoreArtifact& artifact);
  base::Future<void> evictArtifact_(ArtifactKey key);
  base::Future<std::string> hashFile_(std::string path);
  void makeRunnable_(const StoreArtifact& artifact, const std::string& path) const;
  void emit_(ArtifactProgress event);
  std::string diskCopyPath_(const std::string& ref) const;

  std::string cacheRoot_;
  std::shared_ptr<ArtifactFetcher> fetcher_;
  ManifestSource manifestSource_;
  std::string scope_;
  CacheIndex index_;
  std::optional<base::Future<void>> initialised_;
  bool indexReady_ = false;
  std::map<std::string, CachedManifest> manifests_;
  std::map<std::string, base::Future<std::string>> inFlight_;
  std::vector<std::pair<std::string, ArtifactProgress>> active_;
  base::StreamController<ArtifactProgress> progress_;
  base::StreamController<std::vector<ArtifactProgress>> activeDownloads_;
  base::BlockingWorkers workers_;
};

}  // namespace tovik::platform
