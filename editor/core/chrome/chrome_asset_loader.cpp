/*
 * Loads interface markup, texts and bytes by short names, asking development loaders first and the
 * installed content bundle after them. A bundle lookup turns the name into a "/"-led suffix,
 * resolves it through the lazily built key index and reads the asset found. Each kind of content
 * has its own cache, which also remembers misses. A change of the content generation empties the
 * three caches.
 */
#include "editor/core/chrome/chrome_asset_loader.h"

#include "base/json/json.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::editor {
namespace {

std::string chromeInterfaceRoot() { return render::tovikRenderHost().content.contentRoot.value_or(""); }

}  // namespace

ChromeAssetLoader::ChromeAssetLoader(ChatImageSource chatImages, AssetKeyListSource assetKeys)
    : chatImages_(std::move(chatImages)), assetKeys_(std::move(assetKeys)) {
  if (const auto& generation = render::tovikRenderHost().content.contentGeneration) {
    generationListener_ = generation->addListener([this] { forget(); });
  }
}

// Resolves the path by segments: "a/./b//../c" becomes "a/c". A ".." with nothing left to remove
// is dropped, so "../x" becomes "x". Different spellings of one path therefore share a cache
// entry.
std::string ChromeAssetLoader::normalisedFragmentPath(const std::string& path) {
  std::vector<std::string> kept;
  std::size_t start = 0;
  // Equality is allowed so that an empty last segment takes one more turn; start then passes the
  // size and the loop ends.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string segment = path.substr(start, slash - start);
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (!segment.empty() && segment != ".") {
      kept.push_back(segment);
    }
    start = slash + 1;
  }
  std::string result;
  for (const std::string& segment : kept) {
    if (!result.empty()) result += '/';
    result += segment;
  }
  return result;
}

// A failed read, malformed JSON or a document that is not an array gives an empty list instead of
// an error, and entries that are not strings are skipped.
base::Future<std::vector<std::string>> ChromeAssetLoader::installedAssetKeys() {
  std::vector<std::string> keys;
  std::optional<std::string> text;
  try {
    base::Future<std::optional<std::string>> read =
        render::TovikFileAssetBundle::root()->loadString("AssetManifest.json");
    text = co_await read;
  } catch (...) {
    co_return keys;
  }
  const std::optional<base::Json> list = text ? base::tryParseJson(*text) : std::nullopt;
  if (!list || !list->is_array()) co_return keys;
  for (const base::Json& key : *list) {
    if (key.is_string()) keys.push_back(key.get<std::string>());
  }
  co_return keys;
}

base::Future<const AssetKeyIndex*> ChromeAssetLoader::keyIndex() {
  if (!index_) {
    std::vector<std::string> keys;
    try {
      base::Future<std::vector<std::string>> listed = assetKeys_();
      keys = co_await listed;
    } catch (...) {
      keys.clear();
    }
    // Tested again because another caller may have filled the index during the wait. Replacing it
    // would invalidate the pointer that caller already received.
    if (!index_) index_.emplace(std::move(keys));
  }
  co_return &*index_;
}

// The suffix is taken by value because it is used after the wait, when a caller's temporary could
// be gone. The content root is read at each lookup, so a changed root needs no new index.
base::Future<std::optional<std::string>> ChromeAssetLoader::findKey(std::string suffix) {
  base::Future<const AssetKeyIndex*> indexed = keyIndex();
  const AssetKeyIndex* index = co_await indexed;
  co_return index->keyFor(chromeInterfaceRoot(), suffix);
}

// The key index stays; only loaded content is dropped.
void ChromeAssetLoader::forget() {
  markupCache_.clear();
  textCache_.clear();
  bytesCache_.clear();
}

base::Future<std::optional<std::string>> ChromeAssetLoader::loadMarkup(const std::string& fragmentPath) {
  const std::string path = normalisedFragmentPath(fragmentPath);
  // The live loader is asked before the cache and its answer is not stored, so each call sees its
  // current text. No answer falls through to the cache and the bundle.
  if (render::TovikViewLoader live = render::tovikRenderHost().content.devViewLoader) {
    base::Future<std::optional<std::string>> answered = live(path);
    std::optional<std::string> text = co_await answered;
    if (text) co_return text;
  }
  if (auto cached = markupCache_.find(path); cached != markupCache_.end()) co_return cached->second;
  std::optional<std::string> text;
  try {
    // "home/card" is looked up as "/tovik/home/card.tovik".
    base::Future<std::optional<std::string>> found = findKey("/tovik/" + path + ".tovik");
    const std::optional<std::string> key = co_await found;
    if (key) {
      base::Future<std::optional<std::string>> read = render::tovikContentBundle()->loadString(*key);
      text = co_await read;
    }
  } catch (...) {
    text.reset();
  }
  // A missing or unreadable fragment is stored as well, so it is not looked up again until
  // forget() runs.
  markupCache_[path] = text;
  co_return text;
}

base::Future<std::optional<std::string>> ChromeAssetLoader::loadString(const std::string& keyGiven) {
  // Copied before the first wait, since the referenced string may not live as long as the load.
  const std::string key = keyGiven;
  // Unlike in loadMarkup, a development loader has the last word here: an empty answer is returned
  // as it is, without trying the cache or the bundle.
  if (std::shared_ptr<render::TovikDataLoaderInterface> development =
          render::tovikRenderHost().content.devDataLoader) {
    base::Future<std::optional<std::string>> answered = development->loadString(key);
    std::optional<std::string> text = co_await answered;
    co_return text;
  }
  if (auto cached = textCache_.find(key); cached != textCache_.end()) co_return cached->second;
  std::optional<std::string> text;
  try {
    // The leading slash makes the match start at a path segment, so "a.png" cannot match a key
    // ending in "data.png".
    base::Future<std::optional<std::string>> found = findKey("/" + key);
    const std::optional<std::string> asset = co_await found;
    if (asset) {
      base::Future<std::optional<std::string>> read = render::tovikContentBundle()->loadString(*asset);
      text = co_await read;
    }
  } catch (...) {
    text.reset();
  }
  textCache_[key] = text;
  co_return text;
}

base::Future<ChromeBytes> ChromeAssetLoader::loadBytes(const std::string& keyGiven) {
  const std::string key = keyGiven;
  // Chat images come from their own source and bypass the caches and the bundle; without a source
  // there are no bytes.
  if (key.rfind(kChatImagePrefix, 0) == 0) {
    if (!chatImages_) co_return std::nullopt;
    base::Future<ChromeBytes> answered = chatImages_(key);
    ChromeBytes bytes = co_await answered;
    co_return bytes;
  }
  // The shared pointer keeps the loader alive across the wait below, where only a raw pointer to
  // it is used.
  std::shared_ptr<render::TovikDataLoaderInterface> development =
      render::tovikRenderHost().content.devDataLoader;
  // Loading bytes is an optional ability: a null loader or one without it fails the cast, and an
  // empty answer also goes on to the cache and the bundle.
  if (auto* bytesLoader = dynamic_cast<render::TovikBytesLoaderInterface*>(development.get())) {
    base::Future<ChromeBytes> answered = bytesLoader->loadBytes(key);
    ChromeBytes bytes = co_await answered;
    if (bytes) co_return bytes;
  }
  if (auto cached = bytesCache_.find(key); cached != bytesCache_.end()) co_return cached->second;
  ChromeBytes bytes;
  try {
    base::Future<std::optional<std::string>> found = findKey("/" + key);
    const std::optional<std::string> asset = co_await found;
    if (asset) {
      base::Future<ChromeBytes> read = render::tovikContentBundle()->load(*asset);
      bytes = co_await read;
    }
  } catch (...) {
    bytes.reset();
  }
  bytesCache_[key] = bytes;
  co_return bytes;
}

}  // namespace tovik::editor
