#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "project/brandkit/brand_kit.h"

namespace tovik::project {
struct ScaffoldPlan;
}

namespace tovik::editor {

class LocalEditorFileSystem;

// A kit of the library and its folder.
struct LibraryBrandKit {
  project::BrandKit kit;
  std::string root;
};

// The user's library of brand kits: one folder per kit, named by its uid, in "brand-kits" of the
// default projects folder. Broken kits are skipped; a missing library is an empty one.
// survives-wait(this): the studio's brand kits make it with themselves and keep it for the
// studio's whole run.
class BrandKitRepository {
 public:
  // Writes a scaffold plan into a new project folder as project creation does.
  using CreateProject = std::function<base::Future<void>(project::ScaffoldPlan plan, std::string root)>;

  BrandKitRepository(std::shared_ptr<LocalEditorFileSystem> files, CreateProject createProject,
                     std::function<std::string()> defaultProjectsFolder);

  std::string libraryFolder() const;
  [[nodiscard]] base::Future<std::vector<LibraryBrandKit>> list() const;
  [[nodiscard]] base::Future<std::optional<project::BrandKit>> load(std::string folder) const;
  [[nodiscard]] base::Future<void> save(std::string folder, project::BrandKit kit) const;
  // The new kit's folder.
  [[nodiscard]] base::Future<std::string> create(std::string name) const;
  [[nodiscard]] base::Future<void> remove(std::string folder) const;

  // "bk_" and eight random lower-case hexadecimal digits.
  static std::string newUid();

 private:
  std::shared_ptr<LocalEditorFileSystem> files_;
  CreateProject createProject_;
  std::function<std::string()> defaultProjectsFolder_;
};

}  // namespace tovik::editor
