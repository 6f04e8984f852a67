/*
 * Serves asset keys from two places: a key below the root is tried in the content source first,
 * and the asset bundle answers when the source has nothing. Text and byte loads both go through
 * read(), so they follow the same order.
 */
#include "app/content/content_bundle.h"

#include "app/content/tovik_content_source.h"

namespace tovik::app {

ContentBundle::ContentBundle(std::string root, std::shared_ptr<TovikContentSource> source,
                             std::shared_ptr<render::TovikAssetBundle> assets)
    : root_(std::move(root)), source_(std::move(source)), assets_(std::move(assets)) {}

std::optional<std::string> ContentBundle::contentPath(const std::string& key) const {
  if (root_.empty()) return key;
  // The slash belongs to the prefix: with the root "ui", "ui/a.png" gives "a.png", while
  // "uikit/a.png" gives none.
  const std::string prefix = root_ + "/";
  if (key.compare(0, prefix.size(), prefix) == 0) return key.substr(prefix.size());
  return std::nullopt;
}

base::Future<std::optional<std::vector<std::uint8_t>>> ContentBundle::load(const std::string& key) { return read(key); }

// By value: the coroutine may outlive the caller's key.
base::Future<std::optional<std::vector<std::uint8_t>>> ContentBundle::read(std::string key) {
  if (const std::optional<std::string> path = contentPath(key)) {
    base::Future<std::optional<std::vector<std::uint8_t>>> read = source_->loadBytes(*path);
    std::optional<std::vector<std::uint8_t>> bytes = co_await read;
    // Only none falls through to the bundle: an empty file is an answer, and an exception goes to
    // the caller. The bundle is then asked for the full key, not the shortened path.
    if (bytes) co_return bytes;
  }
  base::Future<std::optional<std::vector<std::uint8_t>>> asset = assets_->load(key);
  co_return co_await asset;
}

base::Future<std::optional<std::string>> ContentBundle::loadString(const std::string& key) { return readText(key); }

base::Future<std::optional<std::string>> ContentBundle::readText(std::string key) {
  base::Future<std::optional<std::vector<std::uint8_t>>> loaded = read(key);
  std::optional<std::vector<std::uint8_t>> bytes = co_await loaded;
  if (!bytes) co_return std::nullopt;
  co_return std::string(bytes->begin(), bytes->end());
}

}  // namespace tovik::app
