/*
 * Resolves artifacts named in a tree of manifests to files in a local cache, downloading what is
 * not there yet. A request loads the index, walks the manifests from "index.json", makes sure the
 * artifact found is on disk and then does the same for its dependencies. Manifests are kept in
 * memory and on disk, so a failing source can be bridged with an earlier copy. The index says
 * which files are cached, and a map of running downloads lets parallel requests for one key share
 * a transfer. Progress events go out through two streams.
 */
#include "platform/store/tovik_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "platform/store/store_errors.h"
#include "platform/store/store_paths.h"

namespace tovik::platform {
namespace {

std::string lowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Empty pieces are kept: "a//b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element.
std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string joinText(const std::vector<std::string>& parts, std::size_t from, const char* separator) {
  std::string text;
  for (std::size_t i = from; i < parts.size(); ++i) {
    if (i > from) text += separator;
    text += parts[i];
  }
  return text;
}

struct Coordinates {
  std::string category, id, version;
  std::optional<std::string> variant;
};

// "font/inter@4" or "font/inter/4[/variant]"; none for other shapes.
std::optional<Coordinates> parseDependency(const std::string& text) {
  // In the "@" form the category ends at the first slash and the rest is the id, so "font/a/b@4"
  // gives category "font", id "a/b" and version "4". The version ends at a second "@" if there is
  // one.
  if (const std::size_t at = text.find('@'); at != std::string::npos) {
    const std::vector<std::string> parts = splitText(text.substr(0, at), '/');
    if (parts.size() < 2) return std::nullopt;
    const std::size_t next = text.find('@', at + 1);
    return Coordinates{parts[0], joinText(parts, 1, "/"),
                       text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1),
                       std::nullopt};
  }
  const std::vector<std::string> parts = splitText(text, '/');
  // Without "@" the first three pieces are fixed and the rest is joined back into the variant:
  // "font/inter/4/a/b" asks for variant "a/b", while "font/inter" is too short and gives none.
  if (parts.size() < 3) return std::nullopt;
  std::optional<std::string> variant;
  if (parts.size() > 3) variant = joinText(parts, 3, "/");
  return Coordinates{parts[0], parts[1], parts[2], variant};
}

// Accepts a text only if it can stand as one path component. Separators and the two dot names are
// refused because they would move the joined path to another folder; a name such as "..a" passes.
bool isWritableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// An exception_ptr can only be read by throwing it again, so the text is taken in the handlers
// here. download_ uses it to carry the reason of a failed source into its final error.
std::string failureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

void removeQuietly(const std::string& path) {
  try {
    (void)base::removePath(path);
  } catch (...) {
    // A part file that cannot be removed is only clutter.
  }
}

}  // namespace

// The index path is built from the member cacheRoot_, as the parameter has already been moved
// from. This needs cacheRoot_ to stay declared before index_, since members are initialised in
// declaration order.
TovikStore::TovikStore(std::string cacheRoot, std::shared_ptr<ArtifactFetcher> fetcher,
                       ManifestSource manifestSource, std::string scope)
    : cacheRoot_(std::move(cacheRoot)),
      fetcher_(std::move(fetcher)),
      manifestSource_(std::move(manifestSource)),
      scope_(std::move(scope)),
      index_(cacheRoot_ + "/index.json") {}

std::unique_ptr<TovikStore> TovikStore::forUrl(std::string baseUrl, std::string cacheRoot,
                                               std::shared_ptr<ArtifactFetcher> fetcher) {
  // The source is built first because it needs the fetcher, which the next statement moves into
  // the store.
  ManifestSource source = urlManifestRefSource(baseUrl, fetcher);
  return std::make_unique<TovikStore>(std::move(cacheRoot), std::move(fetcher), std::move(source),
                                      manifestScopeForUrl(baseUrl));
}

TovikStore::~TovikStore() = default;

base::Future<void> TovikStore::init() {
  if (indexReady_) return base::makeReadyFuture();
  if (!initialised_) initialised_ = initOnce_();
  return *initialised_;
}

base::Future<void> TovikStore::initOnce_() {
  try {
    base::Future<void> loaded = index_.load();
    co_await loaded;
  } catch (...) {
    // Nothing was loaded: the next call tries again.
    initialised_.reset();
    throw;
  }
  const std::string root = cacheRoot_;
  std::exception_ptr unwritten;
  try {
    // Index entries hold paths relative to the cache root, so the check joins the two before
    // asking the disk. The callback owns a copy of the root and does not reach into the store.
    base::Future<void> reconciled = index_.reconcile(
        [root](const std::string& file) { return base::makeReadyFuture(base::isFile(root + "/" + file)); });
    co_await reconciled;
  } catch (...) {
    unwritten = std::current_exception();
  }
  // The index in memory is whole either way. A failed write reaches this call's caller, and the
  // index writes it again with its next change.
  indexReady_ = true;
  if (unwritten) std::rethrow_exception(unwritten);
}

// Flattens a ref into one file name, so "fonts/index.json" becomes "fonts__index.json". The scope
// folder keeps equal refs of differently scoped stores apart under a shared cache root.
std::string TovikStore::diskCopyPath_(const std::string& ref) const {
  std::string name;
  for (char c : ref) name += c == '/' ? std::string("__") : std::string(1, c);
  return cacheRoot_ + "/manifests/" + scope_ + "/" + name;
}

// Tries four places in order: the unexpired copy in memory, the manifest source, the expired copy
// in memory and the copy on disk. Only when none of them serves does the caller see an error.
base::Future<StoreManifest> TovikStore::loadRef_(std::string ref) {
  base::EventLoop& loop = base::EventLoop::current();
  if (const auto cached = manifests_.find(ref);
      cached != manifests_.end() && cached->second.freshUntil > loop.now()) {
    co_return cached->second.manifest;
  }
  std::exception_ptr failure;
  try {
    base::Future<std::string> fetched = manifestSource_(ref);
    const std::string text = co_await fetched;
    // Parsing comes before either copy is replaced, so a text that does not parse leaves the
    // earlier copies as they were. The parse error then leads to the same fallbacks as a failed
    // fetch.
    StoreManifest manifest = StoreManifest::parse(text);
    manifests_[ref] = {loop.now() + kManifestLifetime, manifest};
    try {
      const std::string copy = diskCopyPath_(ref);
      base::makeDirectories(base::parentPath(copy));
      base::writeFileAtomically(copy, text);
    } catch (...) {
      // The disk copy is only a fallback for later failures.
    }
    co_return manifest;
  } catch (...) {
    failure = std::current_exception();
  }
  // The expiry is not renewed here, so the next call asks the source again.
  if (const auto stale = manifests_.find(ref); stale != manifests_.end()) co_return stale->second.manifest;
  const std::string copy = diskCopyPath_(ref);
  if (base::isFile(copy)) {
    StoreManifest manifest = StoreManifest::parse(base::readTextFile(copy));
    // Unlike the expired memory copy, a manifest read from disk gets a full lifetime: for the next
    // 300 seconds this ref is answered from memory without asking the source.
    manifests_[ref] = {loop.now() + kManifestLifetime, manifest};
    co_return manifest;
  }
  std::rethrow_exception(failure);
}

base::Future<bool> TovikStore::walk_(std::string ref, std::string category,
                                     std::shared_ptr<std::vector<std::string>> visited,
                                     std::function<bool(const StoreManifest&)> visit) {
  // The visited list is shared by the whole recursion. A ref reached by two paths is handled once,
  // and manifests that include each other end here instead of recursing forever.
  if (std::find(visited->begin(), visited->end(), ref) != visited->end()) co_return false;
  visited->push_back(ref);
  std::optional<StoreManifest> manifest;
  try {
    base::Future<StoreManifest> loaded = loadRef_(ref);
    manifest = co_await loaded;
  } catch (...) {
    // A manifest that cannot be loaded counts as empty.
  }
  if (!manifest) co_return false;
  // A manifest is visited before its includes, so a visitor that stops at its first hit prefers
  // the including manifest over the included ones.
  if (visit(*manifest)) co_return true;
  const std::size_t slash = ref.rfind('/');
  // Includes are relative to the folder of the including ref: in "fonts/index.json", "inter.json"
  // means "fonts/inter.json". A leading slash starts from the root instead, so "/icons.json" means
  // "icons.json".
  const std::string folder = slash == std::string::npos ? "" : ref.substr(0, slash + 1);
  for (const ManifestInclude& include : manifest->includes) {
    if (!include.follows(category)) continue;
    const std::string child = include.ref.front() == '/' ? include.ref.substr(1) : folder + include.ref;
    base::Future<bool> walked = walk_(child, category, visited, visit);
    if (co_await walked) co_return true;
  }
  co_return false;
}

base::Future<std::vector<StoreArtifact>> TovikStore::listCategory(std::string category) {
  base::Future<void> ready = init();
  co_await ready;
  auto found = std::make_shared<std::vector<StoreArtifact>>();
  base::Future<bool> walked =
      walk_("index.json", category, std::make_shared<std::vector<std::string>>(),
            [found, category](const StoreManifest& manifest) {
              for (const StoreArtifact& artifact : manifest.artifacts) {
                if (artifact.category != category) continue;
                const auto same = std::find_if(found->begin(), found->end(), [&](const StoreArtifact& seen) {
                  return seen.key() == artifact.key();
                });
                // A later manifest's entry replaces an earlier one with the same key but keeps its
                // place in the list, so the order is that of first appearance.
                if (same != found->end()) {
                  *same = artifact;
                } else {
                  found->push_back(artifact);
                }
              }
              // False keeps the walk going, as the list needs the whole tree and not just the
              // first hit.
              return false;
            });
  co_await walked;
  co_return *found;
}

base::Future<std::optional<StoreArtifact>> TovikStore::findArtifact_(std::string category, std::string id,
                                                                     std::string version,
                                                                     std::optional<std::string> variant) {
  // The result is shared because the visitor is copied into each level of the walk, and every copy
  // must write to the same place.
  auto result = std::make_shared<std::optional<StoreArtifact>>();
  base::Future<bool> walked = walk_("index.json", category, std::make_shared<std::vector<std::string>>(),
                                    [=](const StoreManifest& manifest) {
                                      *result = manifest.find(category, id, version, variant);
                                      return result->has_value();
                                    });
  co_await walked;
  co_return *result;
}

base::Future<std::string> TovikStore::resolve(std::string category, std::string id, std::string version,
                                              std::optional<std::string> variant) {
  return resolveChain_(std::move(category), std::move(id), std::move(version), std::move(variant), {});
}

// Makes the artifact itself available first, then its dependencies one after another, and returns
// the path only when they are all done. An error in a dependency therefore fails the whole
// request, even though the artifact's own file may already be cached.
base::Future<std::string> TovikStore::resolveChain_(std::string category, std::string id, std::string version,
                                                    std::optional<std::string> variant,
                                                    std::vector<std::string> chain) {
  base::Future<void> ready = init();
  co_await ready;
  base::Future<std::optional<StoreArtifact>> lookup = findArtifact_(category, id, version, variant);
  const std::optional<StoreArtifact> artifact = co_await lookup;
  if (!artifact) {
    throw StoreStateError("tovik_store: artifact not found: " + category + "/" + id + "/" + version +
                          (variant ? "/" + *variant : ""));
  }
  // The key comes from the artifact found, not from the request, so asking for the same artifact
  // with and without its variant counts as one in the cycle check.
  const std::string key = artifact->key();
  // A dependsOn cycle would otherwise resolve forever.
  if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
    throw StoreStateError("tovik_store: dependency cycle at " + key);
  }
  base::Future<std::string> ensured = ensure_(*artifact);
  const std::string path = co_await ensured;
  // The chain is passed by value and holds only the ancestors of the current artifact. Two
  // siblings may thus share a dependency, while A needing B and B needing A throws at the second
  // A.
  chain.push_back(key);
  for (const std::string& dependency : artifact->dependsOn) {
    const std::optional<Coordinates> coordinates = parseDependency(dependency);
    if (!coordinates) continue;
    base::Future<std::string> resolved = resolveChain_(coordinates->category, coordinates->id,
                                                       coordinates->version, coordinates->variant, chain);
    (void)co_await resolved;
  }
  co_return path;
}

// Answers from the cache when entry, digest and file all fit, otherwise joins a running download
// of the same key or starts one. The index must be loaded before this is called, which
// resolveChain_ sees to.
base::Future<std::string> TovikStore::ensure_(StoreArtifact artifact) {
  const std::string key = artifact.key();
  if (const std::optional<CacheEntry> entry = index_.get(key)) {
    const std::string path = cacheRoot_ + "/" + entry->file;
    base::Future<bool> checked = digestAgrees_(artifact, *entry, path);
    const bool agrees = co_await checked;
    // An entry whose file has vanished also gets past the digest check, so the file is tested
    // separately. Such an entry stays in the index until the new download records over it.
    if (agrees && base::isFile(path)) {
      base::Future<void> touched = index_.touch(key);
      co_await touched;
      makeRunnable_(artifact, path);
      co_return path;
    }
    // The manifest now declares other content under the same key, so the entry and its folder go
    // before the new download.
    if (!agrees) {
      base::Future<void> evicted = evictArtifact_(artifact.artifactKey());
      co_await evicted;
    }
  }
  // Looked up after the waits above, so a download that another request began in the meantime is
  // found and shared.
  if (const auto running = inFlight_.find(key); running != inFlight_.end()) {
    const base::Future<std::string> shared = running->second;
    co_return co_await shared;
  }
  const base::Future<std::string> download = download_(artifact);
  inFlight_.emplace(key, download);
  std::string path;
  try {
    path = co_await download;
  } catch (...) {
    // A failed download leaves the map as well, otherwise later requests would keep getting the
    // old failure instead of a new attempt.
    inFlight_.erase(key);
    throw;
  }
  inFlight_.erase(key);
  makeRunnable_(artifact, path);
  co_return path;
}

// Takes the cheapest answer first: nothing declared counts as agreement, and a recorded digest is
// compared without reading the file. Hashing is left for entries without a digest, and a match is
// recorded so that the next call need not hash again.
base::Future<bool> TovikStore::digestAgrees_(StoreArtifact artifact, CacheEntry entry, std::string path) {
  if (!artifact.sha256) co_return true;
  // Manifests may write digests in either case, so "AB12" and "ab12" must compare equal.
  if (entry.sha256) co_return lowerCase(*entry.sha256) == lowerCase(*artifact.sha256);
  // With no file there is nothing to contradict the manifest; ensure_ tests for the file itself
  // and downloads it again.
  if (!base::isFile(path)) co_return true;
  base::Future<std::string> hashed = hashFile_(path);
  const std::string digest = co_await hashed;
  if (digest != lowerCase(*artifact.sha256)) co_return false;
  entry.sha256 = digest;
  base::Future<void> recorded = index_.put(artifact.key(), entry);
  co_await recorded;
  co_return true;
}

base::Future<std::string> TovikStore::download_(StoreArtifact artifact) {
  const std::string key = artifact.key();
  const std::string fileName = artifact.fileName();
  // These five texts become folder and file names, so each is checked before a path is built from
  // them or the disk is touched.
  for (const std::string* part : std::initializer_list<const std::string*>{
           &artifact.category, &artifact.id, &artifact.version, &artifact.variant, &fileName}) {
    if (!isWritableName(*part)) {
      throw StoreStateError("tovik_store: refusing " + key + " — \"" + *part +
                            "\" is not a name we may write under");
    }
  }
  if (artifact.executable && !artifact.sha256) {
    throw StoreStateError(
        "tovik_store: " + key +
        " is executable and its manifest entry carries no sha256 — nothing would verify what gets run");
  }
  const std::string destination = cacheRoot_ + "/" + key + "/" + fileName;
  if (base::isFile(destination)) {
    // A file the index does not know is trusted only once it hashes to the declared digest.
    bool verified = true;
    if (artifact.sha256) {
      base::Future<std::string> hashed = hashFile_(destination);
      const std::string digest = co_await hashed;
      verified = digest == lowerCase(*artifact.sha256);
    }
    if (verified) {
      base::Future<void> recorded = record_(artifact);
      co_await recorded;
      co_return destination;
    }
    removeQuietly(destination);
  }
  const ArtifactKey artifactKey = artifact.artifactKey();
  emit_({artifactKey, ArtifactState::queued});
  // Primary sources are tried first, and manifest order holds within each group: mirror, primary,
  // backup becomes primary, mirror, backup. The pointers refer to this coroutine's own artifact
  // and so stay valid across the waits.
  std::vector<const StoreSource*> ordered;
  for (const StoreSource& source : artifact.sources) {
    if (source.role == "primary") ordered.push_back(&source);
  }
  for (const StoreSource& source : artifact.sources) {
    if (source.role != "primary") ordered.push_back(&source);
  }
  std::optional<std::string> lastFailure;
  for (const StoreSource* source : ordered) {
    // The part file lies beside the destination, so the final rename stays within one folder and a
    // half-written download does not appear under the final name.
    const std::string part = destination + "." + std::to_string(uniqueFileMicros()) + ".part";
    std::exception_ptr failure;
    try {
      base::Future<void> fetched = fetcher_->download(
          source->url, part, [this, artifactKey](std::int64_t, std::optional<std::int64_t>) {
            emit_({artifactKey, ArtifactState::downloading});
          });
      co_await fetched;
      if (artifact.sha256) {
        emit_({artifactKey, ArtifactState::verifying});
        base::Future<std::string> hashed = hashFile_(part);
        const std::string digest = co_await hashed;
        // The digest is checked before the rename, so content that does not match never takes the
        // destination's name. The throw lands in the handler below, which drops the part file and
        // moves on to the next source.
        if (digest != lowerCase(*artifact.sha256)) {
          throw StoreStateError("sha256 mismatch for " + key + ": " + digest + " != " + *artifact.sha256);
        }
      }
      base::makeDirectories(base::parentPath(destination));
      base::renamePath(part, destination);
      base::Future<void> recorded = record_(artifact);
      co_await recorded;
      emit_({artifactKey, ArtifactState::done});
      co_return destination;
    } catch (...) {
      failure = std::current_exception();
    }
    // Each failure overwrites the one before, so the final error names the reason of the last
    // source tried. An artifact without sources skips the loop and reports "null".
    lastFailure = failureText(failure);
    removeQuietly(part);
  }
  emit_({artifactKey, ArtifactState::failed});
  throw StoreStateError("tovik_store: failed to download " + key + ": " + lastFailure.value_or("null"));
}

// A plain function, not a coroutine: the entry is complete before the index is asked to store it,
// so the artifact reference is not needed while the caller waits.
base::Future<void> TovikStore::record_(const StoreArtifact& artifact) {
  const std::string file = artifact.key() + "/" + artifact.fileName();
  const std::optional<base::FileStatus> status = base::statPath(cacheRoot_ + "/" + file);
  CacheEntry entry;
  entry.file = file;
  entry.size = status ? static_cast<std::int64_t>(status->size) : 0;
  // This is the declared digest. When the manifest gives none it stays empty, and digestAgrees_
  // can fill it in once a later manifest declares one.
  entry.sha256 = artifact.sha256;
  entry.addedAt = entry.lastUsedAt = storeNow();
  entry.useCount = 1;
  return index_.put(artifact.key(), std::move(entry));
}

base::Future<void> TovikStore::evictArtifact_(ArtifactKey key) {
  if (!index_.get(key.value())) co_return;
  // The entry goes before the files. If removing the folder then fails, what is left is a file
  // unknown to the index, a case download_ handles when it finds one at its destination.
  base::Future<void> removed = index_.remove(key.value());
  co_await removed;
  (void)base::removeAll(cacheRoot_ + "/" + key.category + "/" + key.id + "/" + key.version + "/" +
                        key.variant);
}

base::Future<bool> TovikStore::isCached(std::string category, std::string id, std::string version,
                                        std::string variant) {
  base::Future<void> ready = init();
  co_await ready;
  const std::optional<CacheEntry> entry = index_.get(ArtifactKey{category, id, version, variant}.value());
  // Both are needed, since the file can disappear while its entry remains. Nothing is hashed and
  // the entry's use is not noted. The variant must match exactly, without the fallback to an only
  // variant that resolve has.
  co_return entry&& base::isFile(cacheRoot_ + "/" + entry->file);
}

base::Future<void> TovikStore::evict(std::string category, std::string id, std::string version,
                                     std::string variant) {
  // The index must be loaded first, because evictArtifact_ does nothing for a key it cannot find
  // there.
  base::Future<void> ready = init();
  co_await ready;
  base::Future<void> evicted = evictArtifact_(ArtifactKey{category, id, version, variant});
  co_await evicted;
}

// Hashing a large file would block the event loop, so it runs on a worker. The worker writes into
// a shared string, which is read only after the wait has confirmed that the job ended.
base::Future<std::string> TovikStore::hashFile_(std::string path) {
  auto digest = std::make_shared<std::string>();
  base::Future<void> hashed =
      workers_.run<void>([digest, path] { *digest = base::crypto::hexOf(base::crypto::sha256OfFile(path)); });
  co_await hashed;
  co_return *digest;
}

void TovikStore::makeRunnable_(const StoreArtifact& artifact, const std::string& path) const {
  // Only a file whose digest was checked against the manifest may become runnable.
  if (!artifact.executable || !artifact.sha256) return;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return;
  // Whoever may read the file may also run it: shifting the read bits right by two gives the
  // matching execute bits, so mode 0644 becomes 0755 and 0600 becomes 0700.
  const mode_t read = status.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
  ::chmod(path.c_str(), status.st_mode | (read >> 2));
}

// Updates the list of active downloads before either stream hears of the event. There is one entry
// per key, replaced in place by later active events and removed by the first inactive one, so the
// list keeps the order in which downloads began.
void TovikStore::emit_(ArtifactProgress event) {
  const std::string key = event.key.value();
  const auto found =
      std::find_if(active_.begin(), active_.end(), [&](const auto& pair) { return pair.first == key; });
  if (event.isActive()) {
    if (found != active_.end()) {
      found->second = event;
    } else {
      active_.emplace_back(key, event);
    }
  } else if (found != active_.end()) {
    active_.erase(found);
  }
  if (!progress_.isClosed()) progress_.add(event);
  std::vector<ArtifactProgress> list;
  for (const auto& [activeKey, activeEvent] : active_) list.push_back(activeEvent);
  if (!activeDownloads_.isClosed()) activeDownloads_.add(list);
}

}  // namespace tovik::platform
