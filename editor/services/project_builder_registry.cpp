/*
 * Selects the builder registry for a project folder and publishes it through a notifier. load()
 * uses the base registry alone when there is no folder, no "analyzer" directory or a failed read,
 * and otherwise merges both. requested_ names the latest wanted folder, and loadedRoot_ the one
 * whose load has finished.
 */
#include "editor/services/project_builder_registry.h"

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "base/files/file_system.h"
#include "base/files/path.h"

namespace tovik::editor {

ProjectBuilderRegistry::ProjectBuilderRegistry(BaseRegistry base, FolderLoader loadFolder)
    : base_(std::move(base)), loadFolder_(std::move(loadFolder)) {
  if (!loadFolder_) loadFolder_ = [](std::string folder) { return analysis::BuilderRegistryLoader::loadFromDirectory(folder); };
}

void ProjectBuilderRegistry::makeCurrent_(BuilderRegistryPtr registry) {
  // The notifier speaks only when the object in force changes.
  if (registry_.value() != registry) registry_.setValue(std::move(registry));
}

base::Future<void> ProjectBuilderRegistry::load(std::optional<std::string> projectFolder) {
  const BuilderRegistryPtr base = base_ ? base_() : nullptr;
  if (!projectFolder || projectFolder->empty()) {
    // Clearing requested_ also makes a load still waiting for its folder give up at the comparison
    // after its await.
    requested_.reset();
    loadedRoot_.reset();
    makeCurrent_(base);
    co_return;
  }
  // A repeated request returns early once some registry is in force; while none is, it loads
  // again.
  if (requested_ == projectFolder && registry_.value()) co_return;
  requested_ = projectFolder;
  const std::string analyzer = base::joinPath(*projectFolder, "analyzer");
  if (!base::isDirectory(analyzer)) {
    loadedRoot_ = projectFolder;
    makeCurrent_(base);
    co_return;
  }
  std::optional<analysis::BuilderRegistry> project;
  try {
    base::Future<analysis::BuilderRegistry> loading = loadFolder_(analyzer);
    project = co_await loading;
  } catch (...) {
    project.reset();
  }
  // Another load may have run during the await; its result must not be overwritten.
  if (requested_ != projectFolder) co_return;
  loadedRoot_ = projectFolder;
  if (!project) {
    makeCurrent_(base);
    co_return;
  }
  std::vector<analysis::BuilderRegistry> layers;
  if (base) layers.push_back(*base);
  layers.push_back(std::move(*project));
  makeCurrent_(std::make_shared<const analysis::BuilderRegistry>(analysis::BuilderRegistryLoader::merge(layers)));
}

}  // namespace tovik::editor
