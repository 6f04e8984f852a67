/*
 * Turns a project path into a bundle key and reads that key from whichever content bundle is
 * current when the read runs. The members just build the key and hand it to one of two coroutines.
 * These take the key by value, because the caller's string may be gone while they wait, and their
 * bundle pointer keeps the bundle alive until the read ends.
 */
#include "render/components/images/asset_tovik_data_loader.h"

#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::render {
namespace {

base::Future<std::optional<std::string>> readString(std::string key) {
  try {
    std::shared_ptr<TovikAssetBundle> bundle = tovikContentBundle();
    base::Future<std::optional<std::string>> read = bundle->loadString(key);
    std::optional<std::string> text = co_await read;
    co_return text;
  } catch (...) {
  }
  co_return std::nullopt;
}

base::Future<std::optional<std::vector<std::uint8_t>>> readBytes(std::string key) {
  try {
    std::shared_ptr<TovikAssetBundle> bundle = tovikContentBundle();
    base::Future<std::optional<std::vector<std::uint8_t>>> read = bundle->load(key);
    std::optional<std::vector<std::uint8_t>> bytes = co_await read;
    co_return bytes;
  } catch (...) {
  }
  co_return std::nullopt;
}

}  // namespace

base::Future<std::optional<std::string>> AssetTovikDataLoader::loadString(const std::string& path) {
  return readString(key(path));
}

base::Future<std::optional<std::vector<std::uint8_t>>> AssetTovikDataLoader::loadBytes(const std::string& path) {
  return readBytes(key(path));
}

// Captures a copy of the prefix instead of this, so the function stays usable after the loader is
// destroyed. The temporary loader may also die before its read finishes.
TovikLoadString AssetTovikDataLoader::loadStringFunction() {
  return [prefix = prefix_](const std::string& path) { return AssetTovikDataLoader(prefix).loadString(path); };
}

TovikLoadBytes AssetTovikDataLoader::loadBytesFunction() {
  return [prefix = prefix_](const std::string& path) { return AssetTovikDataLoader(prefix).loadBytes(path); };
}

}  // namespace tovik::render
