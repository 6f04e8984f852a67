/*
 * Chooses the project path for a window: its own path first, then the launch arguments, whose
 * single candidate must be absolute.
 */
#include "app/editor/pick_window_project_path.h"

namespace tovik::app {
namespace {

std::optional<std::string> launchPath(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // A following option is not taken as the path: with "--open", "-x", "/p" the search falls
    // through to "/p" below.
    if (arguments[i] == "--open" && i + 1 < arguments.size() && arguments[i + 1].rfind('-', 0) != 0) {
      return arguments[i + 1];
    }
    if (arguments[i].rfind("--open=", 0) == 0) return arguments[i].substr(7);
  }
  for (const std::string& argument : arguments) {
    if (!argument.empty() && argument.front() != '-') return argument;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> pickWindowProjectPath(const std::vector<std::string>& arguments,
                                                 const std::optional<std::string>& windowPath) {
  if (windowPath && !windowPath->empty()) return windowPath;
  for (const std::string& argument : arguments) {
    if (argument == "--preview") return std::nullopt;
  }
  std::optional<std::string> path = launchPath(arguments);
  // There is no second try: "--open=" or a relative first argument gives none even when an
  // absolute path follows.
  if (!path || path->empty() || path->front() != '/') return std::nullopt;
  return path;
}

}  // namespace tovik::app
