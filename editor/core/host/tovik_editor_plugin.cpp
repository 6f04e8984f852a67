#include "editor/core/host/tovik_editor_plugin.h"

#include "editor/core/host/launch_arguments.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"

namespace tovik::editor {

TovikEditorPlugin::TovikEditorPlugin()
    : projectHistory_(std::make_unique<ProjectHistory>()),
      projectState_(std::make_unique<EditorProjectState>(*projectHistory_)),
      windowManager_(std::make_unique<app::NoopProjectWindowManager>()) {
  projectHistory_->load();
}

TovikEditorPlugin::~TovikEditorPlugin() = default;

TovikEditorPlugin& TovikEditorPlugin::instance() {
  static TovikEditorPlugin plugin;
  return plugin;
}

void TovikEditorPlugin::setProjectWindowManager(std::unique_ptr<app::ProjectWindowManager> manager) {
  windowManager_ = manager ? std::move(manager) : std::make_unique<app::NoopProjectWindowManager>();
  const std::optional<std::string> launchPath = windowManager_->launchProjectPath();
  if (launchPath && !launchPath->empty()) (void)projectState_->setProjectRoot(*launchPath);
}

std::optional<std::string> TovikEditorPlugin::mockDirectory() const {
  const std::optional<std::string>& path = projectState_->projectPath.value();
  if (!path || path->empty()) return std::nullopt;
  return *path + "/.tovik/http_mocks";
}

app::StudioEditorLink TovikEditorPlugin::studioLink() {
  app::StudioEditorLink link;
  link.pickProjectPath = pickWindowProjectPath;
  link.installWindowManager = [this](std::unique_ptr<app::ProjectWindowManager> manager) {
    setProjectWindowManager(std::move(manager));
  };
  link.mockDirectory = [this] { return base::makeReadyFuture(mockDirectory()); };
  link.shutdown = [this] { projectState_->dispose(); };
  return link;
}

}  // namespace tovik::editor
