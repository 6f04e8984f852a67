/*
 * Holds the editor's single instance, which starts with the no-op window manager.
 */
#include "app/editor/tovik_editor_plugin.h"

namespace tovik::app {

TovikEditorPlugin::TovikEditorPlugin() : windowManager_(std::make_unique<NoopProjectWindowManager>()) {}

TovikEditorPlugin& TovikEditorPlugin::instance() {
  static TovikEditorPlugin plugin;
  return plugin;
}

void TovikEditorPlugin::setProjectWindowManager(std::unique_ptr<ProjectWindowManager> manager) {
  // Null brings the no-op back, keeping the pointer dereferenceable; the former manager is
  // destroyed, ending references to it.
  windowManager_ = manager ? std::move(manager) : std::make_unique<NoopProjectWindowManager>();
  projectState_.setProjectPath(windowManager_->projectPath());
}

}  // namespace tovik::app
