/*
 * Looks programs up in a PATH-style list of folders, and uses that to find a Chromium-family
 * browser or to hand an address to xdg-open. The browser search works from an environment map,
 * which the overload without arguments fills from the process.
 */
#include "editor/services/web_preview/web_preview_browsers.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/process/launch_detached.h"

namespace tovik::editor {

namespace {

bool isExecutableFile(const std::string& path) {
  // The regular-file test is needed because access() with X_OK also succeeds for folders that can
  // be entered. The error_code overload reports a bad path as false and does not throw.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::map<std::string, std::string> processEnvironment() {
  std::map<std::string, std::string> out;
  for (const char* name : {"CHROME_EXECUTABLE", "PATH"})
    if (const char* value = std::getenv(name)) out[name] = value;
  return out;
}

}  // namespace

std::optional<std::string> findProgramOnPath(const std::string& name, const std::optional<std::string>& path) {
  std::string folders;
  if (path) folders = *path;
  else if (const char* value = std::getenv("PATH")) folders = value;
  std::size_t start = 0;
  // For "/a:/b", five characters long, `start` takes the values 0, 3 and 6, and 6 ends the loop.
  while (start <= folders.size()) {
    std::size_t colon = folders.find(':', start);
    if (colon == std::string::npos) colon = folders.size();
    const std::string folder = folders.substr(start, colon - start);
    start = colon + 1;
    // Empty entries are skipped, so the current folder is not searched for them as a shell would.
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> findChromeExecutable(const std::map<std::string, std::string>& environment) {
  // A chosen path that is no executable file is passed over, and the search by name goes on.
  if (auto chosen = environment.find("CHROME_EXECUTABLE"); chosen != environment.end() && isExecutableFile(chosen->second))
    return chosen->second;
  auto path = environment.find("PATH");
  // An absent PATH becomes an empty string, not nullopt: nullopt would make findProgramOnPath read
  // the process's own PATH in place of the given map.
  const std::optional<std::string> folders = path == environment.end() ? std::optional<std::string>("") : path->second;
  // The order of names outranks the order of folders: google-chrome in the last folder wins over
  // chromium in the first.
  for (const char* name : {"google-chrome", "google-chrome-stable", "chromium", "chromium-browser", "microsoft-edge"})
    if (std::optional<std::string> found = findProgramOnPath(name, folders)) return found;
  return std::nullopt;
}

std::optional<std::string> findChromeExecutable() { return findChromeExecutable(processEnvironment()); }

bool openInSystemBrowser(const std::string& address) {
  const std::optional<std::string> opener = findProgramOnPath("xdg-open");
  if (!opener) return false;
  return base::launchDetached(*opener, {address}, {});
}

}  // namespace tovik::editor
