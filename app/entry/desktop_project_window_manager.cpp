/*
 * Opens projects in separate studio processes and passes each its path as JSON in an environment
 * variable. openProjectWindow() writes the text with windowArgumentsFor(); on the other side
 * currentWindowArguments() fetches it and projectPathFromArguments() reads it back. Maximising
 * goes over the window's method channel instead.
 */
#include "app/entry/desktop_project_window_manager.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/window/studio_platform.h"
#include "base/json/json.h"
#include "base/process/child_environment.h"
#include "base/process/launch_detached.h"
#include "quillon/services/method_channel.h"

namespace tovik::app {

std::optional<std::string> DesktopProjectWindowManager::projectPathFromArguments(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Text that does not parse counts as no project, just like a missing, empty or non-string
  // member.
  try {
    const base::Json json = base::parseJson(text);
    if (!json.is_object()) return std::nullopt;
    auto member = json.find("projectPath");
    if (member == json.end() || !member->is_string()) return std::nullopt;
    std::string path = member->get<std::string>();
    if (path.empty()) return std::nullopt;
    return path;
  } catch (...) {
    return std::nullopt;
  }
}

std::string DesktopProjectWindowManager::windowArgumentsFor(const std::string& path) {
  base::Json object = base::Json::object();
  // "/home/p" becomes {"projectPath":"/home/p"}; the dump escapes quotes and backslashes in the
  // path.
  object["projectPath"] = path;
  return object.dump();
}

std::optional<std::string> DesktopProjectWindowManager::currentWindowArguments() {
  const char* text = std::getenv(kWindowArgumentsVariable);
  // Unset gives none, while a variable set to nothing gives an empty text, which
  // projectPathFromArguments() also reads as no project.
  if (!text) return std::nullopt;
  return std::string(text);
}

base::Future<void> DesktopProjectWindowManager::openProjectWindow(const std::string& path) {
  if (path.empty()) return base::makeReadyFuture();
  std::error_code error;
  // The link names the running executable, so the new window runs the same program; if it cannot
  // be read, nothing is launched and the future is still ready.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // The new window finds its project in its window arguments, not on its command line. It is
    // the studio itself, so it keeps what other children are never given.
    std::map<std::string, std::string> environment = base::withheldEnvironment();
    environment[kWindowArgumentsVariable] = windowArgumentsFor(path);
    (void)base::launchDetached(self.string(), {}, environment);
  }
  return base::makeReadyFuture();
}

base::Future<void> DesktopProjectWindowManager::maximizeCurrentWindow() {
  base::Promise<void> done;
  // The future is taken before the promise moves into shared ownership, where the callback keeps
  // it alive until the answer comes.
  base::Future<void> result = done.future();
  auto promise = std::make_shared<base::Promise<void>>(std::move(done));
  quillon::MethodChannel channel(StudioPlatform::toolkitMessenger(), StudioPlatform::kWindowChannel);
  channel.invokeMethod("maximizeWindow", {}, [promise](const quillon::MethodResult& answer, bool notImplemented) {
    // A window side without this method counts as done, so callers see an error only when the call
    // itself failed.
    if (notImplemented || answer.success) {
      promise->setValue();
    } else {
      promise->setError(std::make_exception_ptr(std::runtime_error(answer.errorCode + ": " +
                                                                   answer.errorMessage.value_or(""))));
    }
  });
  return result;
}

}  // namespace tovik::app
