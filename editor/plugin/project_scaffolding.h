#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "editor/services/project_commands.h"

namespace tovik::editor {

class EditorProjectState;
class LocalEditorFileSystem;
class ProjectService;
class ProjectTemplateRepository;
class ProjectsDirectory;

// What a new project is made with besides its name and template.
struct ScaffoldOptions {
  // The project folder; none for a fresh folder in the projects folder.
  std::optional<std::string> dir;
  // Whether the new project becomes the open one.
  bool open = true;
  // Written to "PLAN.md" unless blank.
  std::optional<std::string> plan;
  // Wins over the name as the source of the project identifier.
  std::optional<std::string> slug;
};

// Makes new projects from the shipped templates: a folder of its own for each, the template's
// files, the plan, the agent skills, and on request the switch to the new project. The studio
// frees it as it ends, while waits may still be held: its coroutines are bound to it and end,
// unresumed, with it.
class ProjectScaffolding {
 public:
  // Installs the built-in skills into a project folder; never fails.
  using SkillsInstaller = std::function<base::Future<void>(std::string projectFolder)>;
  using LocaleSource = std::function<std::string()>;

  static constexpr const char* kNotWritable = "projects directory is not writable";

  ProjectScaffolding(ProjectTemplateRepository& templates, ProjectsDirectory& projectsDirectory,
                     EditorProjectState& state, ProjectService& service,
                     std::shared_ptr<LocalEditorFileSystem> fileSystem, ProjectCommands::AssetLoader loadAsset,
                     SkillsInstaller ensureSkills, LocaleSource locale);

  // Answers the new project's folder. Fails with base::FileError whose reason is kNotWritable
  // when no projects folder can be made, with ProjectCommandException when the given folder
  // already holds a project, and as the template's instantiation fails (a missing template).
  base::Future<std::string> scaffoldProject(std::string name, std::string templateId, ScaffoldOptions options = {});
  // Completes when the folder is the open project, its manifest loaded.
  base::Future<void> openScaffoldedProject(std::string folder);
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }

 private:
  base::Future<std::string> projectFolder_(std::optional<std::string> dir, std::string identifier);
  base::Future<void> writePlan_(std::string folder, std::optional<std::string> plan) const;

  ProjectTemplateRepository& templates_;
  ProjectsDirectory& projectsDirectory_;
  EditorProjectState& state_;
  ProjectService& service_;
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  ProjectCommands::AssetLoader loadAsset_;
  SkillsInstaller ensureSkills_;
  LocaleSource locale_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::ProjectScaffolding&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::ProjectScaffolding>;
};
template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, const tovik::editor::ProjectScaffolding&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::ProjectScaffolding>;
};
