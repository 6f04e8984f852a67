#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::analysis {
class BuilderRegistry;
}

namespace tovik::editor {

using BuilderRegistryPtr = std::shared_ptr<const analysis::BuilderRegistry>;

// The element vocabulary in force for the open project: the studio's own, merged with the
// definitions of the project's "analyzer" folder when it has one. A load for a project the user
// has left by the time it finishes changes nothing.
// survives-wait(this): the plug-in makes it once at start-up and keeps it for the studio's whole run.
class ProjectBuilderRegistry {
 public:
  using BaseRegistry = std::function<BuilderRegistryPtr()>;
  using FolderLoader = std::function<base::Future<analysis::BuilderRegistry>(std::string folder)>;

  // `loadFolder` null: the descriptor documents of the folder, as the studio reads its own.
  explicit ProjectBuilderRegistry(BaseRegistry base, FolderLoader loadFolder = nullptr);

  [[nodiscard]] base::Future<void> load(std::optional<std::string> projectFolder);

  // None until the first load.
  const quillon::ValueNotifier<BuilderRegistryPtr>& registry() const { return registry_; }
  quillon::ValueNotifier<BuilderRegistryPtr>& registry() { return registry_; }
  const std::optional<std::string>& loadedRoot() const { return loadedRoot_; }

 private:
  void makeCurrent_(BuilderRegistryPtr registry);

  BaseRegistry base_;
  FolderLoader loadFolder_;
  quillon::ValueNotifier<BuilderRegistryPtr> registry_{nullptr};
  std::optional<std::string> requested_;
  std::optional<std::string> loadedRoot_;
};

}  // namespace tovik::editor
