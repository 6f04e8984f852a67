#pragma once

#include <memory>
#include <string>

#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::app {

class TovikContentSource;

// The content source seen as an asset bundle: keys below the interface project's root read the
// content source, every other key reads the program's own bundle.
// survives-wait(this): the process's content slots make it once and keep it for the process's run (only tests
// reset them).
class ContentBundle : public render::TovikAssetBundle {
 public:
  ContentBundle(std::string root, std::shared_ptr<TovikContentSource> source,
                std::shared_ptr<render::TovikAssetBundle> assets);
  base::Future<std::optional<std::vector<std::uint8_t>>> load(const std::string& key) override;
  base::Future<std::optional<std::string>> loadString(const std::string& key) override;

 private:
  std::optional<std::string> contentPath(const std::string& key) const;
  base::Future<std::optional<std::vector<std::uint8_t>>> read(std::string key);
  base::Future<std::optional<std::string>> readText(std::string key);
  std::string root_;
  std::shared_ptr<TovikContentSource> source_;
  std::shared_ptr<render::TovikAssetBundle> assets_;
};

}  // namespace tovik::app
