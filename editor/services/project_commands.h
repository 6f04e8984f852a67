#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/services/project_command_exception.h"
#include "project/manifest/project_manifest.h"
#include "project/templates/scaffold_plan.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// An icon font every new project gets in "data/icons".
struct DefaultIconFont {
  const char* id;
  const char* family;
  const char* file;
  bool styled;
};

inline constexpr DefaultIconFont kDefaultIconFonts[] = {
    {"material", "Material Icons", "MaterialIcons.otf", true},
    {"cupertino", "Cupertino Icons", "CupertinoIcons.ttf", false},
};

// Turns a scaffold plan into a project on disk and completes it: the default icon fonts, the
// editor's first state and the ".gitignore" entries.
// survives-wait(this): a value each caller makes or copies and holds in the frame that awaits its call.
class ProjectCommands {
 public:
  // The bytes of an asset of the program, none when it cannot be had.
  using AssetLoader = std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(const std::string& key)>;

  ProjectCommands(std::shared_ptr<LocalEditorFileSystem> fileSystem, AssetLoader loadAsset);

  // Reads from the program's own asset bundle; none on any failure.
  static AssetLoader rootBundleLoader();

  // Writes the plan (with the locale and title applied) into `root` and answers its manifest.
  // Refuses a folder that holds a project.json before writing anything, and a plan without
  // one after writing its other files (ProjectCommandException); every file lands atomically
  // inside `root`.
  base::Future<project::ProjectManifest> createProject(project::ScaffoldPlan plan, std::string root,
                                                       std::optional<std::string> locale = std::nullopt,
                                                       std::optional<std::string> title = std::nullopt) const;
  // Adds the studio's required entries to the project's ".gitignore"; failures are only reported.
  base::Future<void> ensureGitignore(std::string root) const;
  // The plan whose project.json starts with the trimmed title; unchanged for a blank title.
  static project::ScaffoldPlan withTitle(const project::ScaffoldPlan& plan, const std::optional<std::string>& title);

 private:
  base::Future<void> materialiseDefaultIcons_(std::string root) const;
  base::Future<void> seedEditorState_(std::string root, project::ProjectManifest manifest) const;

  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  AssetLoader loadAsset_;
};

}  // namespace tovik::editor
