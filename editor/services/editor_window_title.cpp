/*
 * Builds the window title from the open project's path, shortening the home folder, and sends it
 * over the window channel.
 */
#include "editor/services/editor_window_title.h"

#include <cstdlib>

#include "app/window/studio_platform.h"
#include "app/plugins/plugin_manager.h"
#include "quillon/services/method_channel.h"
#include "render/host/tovik_render_host.h"

namespace tovik::editor {

EditorWindowTitle::EditorWindowTitle(std::shared_ptr<quillon::BinaryMessenger> messenger)
    : messenger_(std::move(messenger)) {}

namespace {

// The size check keeps the root folder "/" from becoming empty.
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string EditorWindowTitle::abbreviateHomePath(const std::string& path, const std::optional<std::string>& home) {
  if (!home || home->empty()) return path;
  const std::string folder = withoutTrailingSlashes(*home);
  const std::string shown = withoutTrailingSlashes(path);
  if (shown == folder) return "~";
  // The root as home already ends in the separator, which the prefix test below would look for one
  // character later: "/srv" gives "~/srv".
  if (folder == "/") return "~" + shown;
  // The character after the prefix must be a slash: with home "/home/u", "/home/u/app" gives
  // "~/app" but "/home/u2" stays as it is.
  if (shown.size() > folder.size() && shown.compare(0, folder.size(), folder) == 0 && shown[folder.size()] == '/')
    return "~" + shown.substr(folder.size());
  return path;
}

std::string EditorWindowTitle::titleFor(const std::optional<std::string>& projectPath,
                                        const std::optional<std::string>& home) {
  if (!projectPath || projectPath->empty()) return kBareTitle;
  return std::string(kBareTitle) + ": " + abbreviateHomePath(*projectPath, home);
}

void EditorWindowTitle::update(const std::optional<std::string>& projectPath) const {
  if (render::tovikRenderHost().previewMode || !messenger_) return;
  const char* home = std::getenv("HOME");
  // HOME comes first, and USERPROFILE is asked when it is unset or empty. If neither names a
  // folder, the path is shown in full.
  if (!home || !*home) home = std::getenv("USERPROFILE");
  quillon::EncodableMap arguments;
  arguments.emplace_back(
      quillon::EncodableValue("title"),
      quillon::EncodableValue(titleFor(projectPath, home ? std::optional<std::string>(home) : std::nullopt)));
  quillon::MethodChannel channel(messenger_, app::StudioPlatform::kWindowChannel);
  channel.invokeMethod("setTitle", quillon::EncodableValue(std::move(arguments)));
}

}  // namespace tovik::editor
