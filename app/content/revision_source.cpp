/*
 * Answers a revision's identifier, manifest and sealed blobs from one of two places. The stored
 * source reads the store's files at once and wraps the result in a ready future; the bundled one
 * waits for the asset bundle and turns missing assets, malformed JSON and exceptions into none.
 */
#include "app/content/revision_source.h"

#include "app/content/revision_store.h"
#include "base/json/json.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::app {

base::Future<std::optional<std::string>> StoredRevisionSource::revisionId() {
  const RevisionStoreState state = store_->load();
  return base::makeReadyFuture(state.current ? std::optional<std::string>(state.current->revisionId) : std::nullopt);
}

base::Future<std::optional<base::Json>> StoredRevisionSource::manifest() {
  return base::makeReadyFuture(store_->manifest());
}

// An ordinary function, not a coroutine: the store's ArgumentError leaves the call itself and not
// the future.
base::Future<std::optional<std::vector<std::uint8_t>>> StoredRevisionSource::blob(const std::string& path) {
  return base::makeReadyFuture(store_->read(path));
}

base::Future<std::optional<std::string>> BundledRevisionSource::revisionId() {
  return base::makeReadyFuture(std::optional<std::string>("bundled"));
}

std::string BundledRevisionSource::assetKey(const std::string& path) const {
  // With root "seed", "a/b.txt" becomes "seed/a/b.txt"; an empty root adds no leading slash.
  return assetRoot_.empty() ? path : assetRoot_ + "/" + path;
}

base::Future<std::optional<base::Json>> BundledRevisionSource::manifest() {
  std::shared_ptr<render::TovikAssetBundle> assets = assets_;
  const std::string key = assetKey(".manifest.json");
  try {
    if (!assets) co_return std::nullopt;
    base::Future<std::optional<std::string>> load = assets->loadString(key);
    const std::optional<std::string> text = co_await load;
    if (!text) co_return std::nullopt;
    std::optional<base::Json> json = base::tryParseJson(*text);
    if (!json || !json->is_object()) co_return std::nullopt;
    co_return json;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

base::Future<std::optional<std::vector<std::uint8_t>>> BundledRevisionSource::blob(const std::string& path) {
  // The bundle pointer and the key live in the coroutine frame, so nothing after the wait needs
  // this object or the caller's path.
  std::shared_ptr<render::TovikAssetBundle> assets = assets_;
  const std::string key = assetKey(path);
  try {
    if (!assets) co_return std::nullopt;
    base::Future<std::optional<std::vector<std::uint8_t>>> load = assets->load(key);
    co_return co_await load;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace tovik::app
