#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/services/git/ambient_recipe.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::render {
class TovikAmbientScope;
struct TovikRuntimeScope;
}  // namespace tovik::render

namespace tovik::editor {

// A revision's project files as a data loader: project-relative paths, "\" read as "/".
class RevisionDataLoader : public render::TovikDataLoaderInterface {
 public:
  explicit RevisionDataLoader(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  base::Future<std::optional<std::string>> loadString(const std::string& path) override;
  static std::string normalisedPath(const std::string& path);

 private:
  std::map<std::string, std::string> files_;
};

// The runtime scope one revision renders in while it is drawn off-screen: the recipe's theme and
// strings, read from the revision's own files. Registered under "git-snap:" and a name of the
// revision; removed, with its controllers, when the world goes.
class SnapshotWorld {
 public:
  // None without theme documents, layers or string sources to make controllers of.
  static base::Future<std::unique_ptr<SnapshotWorld>> open(AmbientRecipe recipe,
                                                           std::map<std::string, std::string> files,
                                                           std::string source);
  ~SnapshotWorld();
  SnapshotWorld(const SnapshotWorld&) = delete;
  SnapshotWorld& operator=(const SnapshotWorld&) = delete;

  const std::string& scopeKey() const { return key_; }
  const std::shared_ptr<render::TovikAmbientScope>& ambientScope() const { return ambient_; }
  // The name of a revision: a hash of its source, file paths and file texts.
  static std::string nameOf(const std::string& source, const std::map<std::string, std::string>& files);

 private:
  SnapshotWorld() = default;

  std::string key_;
  std::shared_ptr<render::TovikAmbientScope> ambient_;
  std::shared_ptr<render::TovikThemeController> theme_;
  std::shared_ptr<render::TovikStringsController> strings_;
};

}  // namespace tovik::editor
