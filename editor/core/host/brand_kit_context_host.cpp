// The plug-in's side of the brand kit on screen: the context the chat tells the agent of, and the
// kit's own folder made the open project while its editor shows it.

#include "base/files/file_system.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/plugin/brand_kit_context.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {

void TovikEditorPlugin::handleBrandKitContext(const std::optional<language::TovikValue>& snapshot) {
  if (!snapshot) {
    workspaceContext_.reset();
    return;
  }
  if (std::string uid = brandKitContextUid(*snapshot); !uid.empty())
    (void)switchToKitProject_(std::move(uid));
  workspaceContext_ = brandKitWorkspaceContext(*snapshot);
}

base::Future<void> TovikEditorPlugin::switchToKitProject_(std::string uid) {
  // The kit is found among the listed ones, so a uid never becomes a path.
  base::Future<std::vector<LibraryBrandKit>> listing = brandKits().repository().list();
  const std::vector<LibraryBrandKit> kits = co_await listing;
  for (const LibraryBrandKit& each : kits) {
    if (each.kit.uid != uid) continue;
    if (!base::isDirectory(each.root) || projectState_->projectPath.value() == each.root) co_return;
    // A kit is a project of its own, opened without entering the recent projects.
    base::Future<void> opening = projectState_->setProjectRoot(each.root, RememberProject::no);
    co_await opening;
    co_return;
  }
}

}  // namespace tovik::editor
