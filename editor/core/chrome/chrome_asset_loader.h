#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/chrome/asset_key_index.h"
#include "quillon/foundation/change_notifier.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::editor {

using ChromeBytes = std::optional<std::vector<std::uint8_t>>;
// The bytes of a chat picture by its "chat-image/" key.
using ChatImageSource = std::function<base::Future<ChromeBytes>(const std::string& key)>;
// Every asset key the program was installed with, in manifest order.
using AssetKeyListSource = std::function<base::Future<std::vector<std::string>>()>;

// Finds and loads the studio's own interface documents, texts and images: from the live and
// development loaders when the content runtime set them, else from the content bundle by asset
// key, with what was found (misses too) kept until the interface project's generation changes.
// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class ChromeAssetLoader : public render::TovikDataLoaderInterface, public render::TovikBytesLoaderInterface {
 public:
  static constexpr const char* kChatImagePrefix = "chat-image/";

  explicit ChromeAssetLoader(ChatImageSource chatImages, AssetKeyListSource assetKeys = installedAssetKeys);

  base::Future<std::optional<std::string>> loadMarkup(const std::string& fragmentPath);
  base::Future<std::optional<std::string>> loadString(const std::string& key) override;
  base::Future<ChromeBytes> loadBytes(const std::string& key) override;
  void forget();

  // Empty, "." segments dropped, ".." removing the segment before it.
  static std::string normalisedFragmentPath(const std::string& path);
  // The root bundle's manifest list; empty when it cannot be read.
  static base::Future<std::vector<std::string>> installedAssetKeys();

 private:
  base::Future<const AssetKeyIndex*> keyIndex();
  base::Future<std::optional<std::string>> findKey(std::string suffix);

  ChatImageSource chatImages_;
  AssetKeyListSource assetKeys_;
  std::optional<AssetKeyIndex> index_;
  std::map<std::string, std::optional<std::string>> markupCache_;
  std::map<std::string, std::optional<std::string>> textCache_;
  std::map<std::string, ChromeBytes> bytesCache_;
  quillon::ListenerHandle generationListener_;
};

}  // namespace tovik::editor
