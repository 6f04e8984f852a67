/*
 * Creates a project on disk from a template and, when asked, makes it the open one. The work runs
 * as one chain of awaited steps: derive an identifier, instantiate the template, settle the
 * folder, write the project, then add the plan and skills before the optional switch. An error in
 * a step ends the chain and reaches the caller, except a plan that can't be written, which is
 * dropped.
 */
#include "editor/plugin/project_scaffolding.h"

#include <cerrno>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/text/whitespace.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/services/fresh_project_dir.h"
#include "editor/services/project_identifier.h"
#include "editor/core/project/project_service.h"
#include "editor/services/project_template_repository.h"
#include "editor/services/projects_directory.h"

namespace tovik::editor {

// The four references are kept, not owned, so the objects behind them must outlive this one. An
// empty ensureSkills or locale is allowed and skips that part.
ProjectScaffolding::ProjectScaffolding(ProjectTemplateRepository& templates, ProjectsDirectory& projectsDirectory,
                                       EditorProjectState& state, ProjectService& service,
                                       std::shared_ptr<LocalEditorFileSystem> fileSystem,
                                       ProjectCommands::AssetLoader loadAsset, SkillsInstaller ensureSkills,
                                       LocaleSource locale)
    : templates_(templates),
      projectsDirectory_(projectsDirectory),
      state_(state),
      service_(service),
      fileSystem_(std::move(fileSystem)),
      loadAsset_(std::move(loadAsset)),
      ensureSkills_(std::move(ensureSkills)),
      locale_(std::move(locale)) {}

base::Future<std::string> ProjectScaffolding::scaffoldProject(std::string name, std::string templateId,
                                                             ScaffoldOptions options) {
  const std::string identifier = projectIdentifier(name, options.slug, templateId);
  // Instantiating comes before any folder is made, so an unknown template fails without leaving an
  // empty folder behind.
  base::Future<project::TemplateInstance> instantiated = templates_.instantiate(templateId, identifier);
  project::TemplateInstance instance = co_await instantiated;
  base::Future<std::string> located = projectFolder_(options.dir, identifier);
  const std::string folder = co_await located;
  // The coding agent's trust for folders the studio made comes with the agents.
  const ProjectCommands commands(fileSystem_, loadAsset_);
  base::Future<project::ProjectManifest> created =
      commands.createProject(std::move(instance.plan), folder,
                             locale_ ? std::optional<std::string>(locale_()) : std::nullopt, name);
  (void)co_await created;
  base::Future<void> planned = writePlan_(folder, options.plan);
  co_await planned;
  if (ensureSkills_) {
    base::Future<void> skills = ensureSkills_(folder);
    co_await skills;
  }
  // Opening comes last, when the plan and skills steps are over. If it fails, the caller gets the
  // error although the project already exists on disk.
  if (options.open) {
    base::Future<void> opened = openScaffoldedProject(folder);
    co_await opened;
  }
  co_return folder;
}

base::Future<std::string> ProjectScaffolding::projectFolder_(std::optional<std::string> dir, std::string identifier) {
  // A given folder is used exactly as named; the identifier then plays no part in the path.
  if (dir) {
    base::makeDirectories(*dir);
    co_return *dir;
  }
  base::Future<std::optional<std::string>> ensured = projectsDirectory_.ensure();
  const std::optional<std::string> projects = co_await ensured;
  if (!projects) {
    // Asked for just to name the folder in the error, since ensure() yielded no path.
    base::Future<std::string> wanted = projectsDirectory_.base();
    const std::string where = co_await wanted;
    throw base::FileError("create a project in", where, EACCES, kNotWritable);
  }
  // Created here and now, so a second creation under the same identifier gets the next name.
  co_return freshProjectDir(*projects, identifier);
}

base::Future<void> ProjectScaffolding::writePlan_(std::string folder, std::optional<std::string> plan) const {
  // A plan of spaces and line breaks counts as blank and leaves no file; any other text is written
  // untrimmed.
  if (!plan || base::trim(*plan).empty()) co_return;
  try {
    base::Future<void> written = fileSystem_->writeFile(base::resolveInsideRoot(folder, "PLAN.md"), *plan);
    co_await written;
  } catch (...) {
    // The plan is a convenience; the project stands without it.
  }
}

base::Future<void> ProjectScaffolding::openScaffoldedProject(std::string folder) {
  // The root has to change before the reload, which would otherwise load the project open until
  // now.
  base::Future<void> rooted = state_.setProjectRoot(folder);
  co_await rooted;
  // The agent tool service's workspace follows when that service exists; it does not in this build.
  base::Future<void> reloaded = service_.reload();
  co_await reloaded;
}

}  // namespace tovik::editor
