#pragma once

#include <map>
#include <optional>
#include <string>

namespace tovik::editor {

// The first executable of that name in a folder of PATH (from `environment`, else this
// process's); none when there is none.
std::optional<std::string> findProgramOnPath(const std::string& name, const std::optional<std::string>& path = std::nullopt);

// The browser for app windows: CHROME_EXECUTABLE when it names an executable, else the first of
// google-chrome, google-chrome-stable, chromium, chromium-browser, microsoft-edge on PATH.
std::optional<std::string> findChromeExecutable(const std::map<std::string, std::string>& environment);
// The same with this process's environment.
std::optional<std::string> findChromeExecutable();

// Hands the address to the desktop's opener (xdg-open on PATH, started without a shell). False
// when there is no opener or it did not start.
bool openInSystemBrowser(const std::string& address);

}  // namespace tovik::editor
