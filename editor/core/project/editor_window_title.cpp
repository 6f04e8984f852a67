/*
 * Builds the window's title from the open project's path and sends it to the window side; titleFor
 * does the text alone, while update supplies the environment's home folder and the channel call.
 */
#include "editor/core/project/editor_window_title.h"

#include <cstdlib>

#include "app/entry/studio_platform.h"
#include "app/plugins/plugin_manager.h"
#include "quillon/services/method_channel.h"

namespace tovik::editor {

EditorWindowTitle::EditorWindowTitle(std::shared_ptr<quillon::BinaryMessenger> messenger)
    : messenger_(std::move(messenger)) {}

std::string EditorWindowTitle::titleFor(const std::optional<std::string>& projectPath,
                                        const std::optional<std::string>& home) {
  static const std::string kStudio = "Tovik Studio";
  if (!projectPath || projectPath->empty()) return kStudio;
  std::string shown = *projectPath;
  // A home ending in "/" is not abbreviated, because the test below expects the separator right
  // after the prefix.
  if (home && !home->empty() && home->back() != '/') {
    if (shown == *home) {
      shown = "~";
    } else if (shown.size() > home->size() && shown.compare(0, home->size(), *home) == 0 &&
               shown[home->size()] == '/') {
      // With home "/home/user", "/home/user/app" becomes "~/app", while "/home/user2/app" fails
      // the separator test and stays whole.
      shown = "~" + shown.substr(home->size());
    }
  }
  return shown + " — " + kStudio;
}

void EditorWindowTitle::update(const std::optional<std::string>& projectPath) const {
  if (app::PluginManager::previewMode || !messenger_) return;
  // When HOME is unset the full path is shown.
  const char* home = std::getenv("HOME");
  quillon::EncodableMap arguments;
  arguments.emplace_back(
      quillon::EncodableValue("title"),
      quillon::EncodableValue(titleFor(projectPath, home ? std::optional<std::string>(home) : std::nullopt)));
  quillon::MethodChannel channel(messenger_, app::StudioPlatform::kWindowChannel);
  channel.invokeMethod("setTitle", quillon::EncodableValue(std::move(arguments)));
}

}  // namespace tovik::editor
