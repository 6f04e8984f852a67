/*
 * Finds programs on the search path and the browser for app windows, and hands addresses to the
 * desktop's opener, with one test of what counts as an executable file.
 */
#include "editor/preview/web/web_preview_browsers.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/process/launch_detached.h"
#include "editor/services/browser/chrome_executable.h"

namespace tovik::editor {

namespace {

// Folders can carry the execute bit too, hence the regular-file test; the error_code overload
// turns a missing path into false instead of an exception.
bool isExecutableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> findProgramOnPath(const std::string& name, const std::optional<std::string>& path) {
  std::string folders;
  if (path) folders = *path;
  else if (const char* value = std::getenv("PATH")) folders = value;
  std::size_t start = 0;
  // Running up to and including the size handles the last folder, which no colon ends. Empty
  // entries are skipped, so "/a::/b" searches /a and /b only.
  while (start <= folders.size()) {
    std::size_t colon = folders.find(':', start);
    if (colon == std::string::npos) colon = folders.size();
    const std::string folder = folders.substr(start, colon - start);
    start = colon + 1;
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> findChromeExecutable(const std::map<std::string, std::string>& environment) {
  return resolveChromeExecutable(environment, isExecutableFile);
}

std::optional<std::string> findChromeExecutable() { return findChrome(); }

bool openInSystemBrowser(const std::string& address) {
  const std::optional<std::string> opener = findProgramOnPath("xdg-open");
  if (!opener) return false;
  return base::launchDetached(*opener, {address}, {});
}

}  // namespace tovik::editor
