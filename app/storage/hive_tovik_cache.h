#pragma once

#include "app/storage/box_opener.h"
#include "render/runtime/hosts/tovik_cache_interface.h"

namespace tovik::app {

// Bodies of HTTP responses kept by the renderer, in the box "tovik_http_cache". Values stay on
// disk and are read one at a time. Box failures never reach the caller but are printed.
class HiveTovikCache final : public render::TovikCacheInterface {
 public:
  static constexpr const char* kBoxName = "tovik_http_cache";

  explicit HiveTovikCache(DirectoryProvider directory);

  base::Future<std::optional<std::string>> get(const std::string& key) override;
  base::Future<void> set(const std::string& key, const std::string& text) override;
  base::Future<void> clear() override;

 private:
  BoxOpener opener_;
};

}  // namespace tovik::app
