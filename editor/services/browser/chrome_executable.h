#pragma once

// Where the Chrome-family browser is: the studio opens the preview in its app window and drives
// it headless for agents.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tovik::editor {

// The program names looked up on PATH, in order, when CHROME_EXECUTABLE names nothing usable.
inline constexpr const char* kChromeProgramNames[] = {"google-chrome", "google-chrome-stable", "chromium",
                                                      "chromium-browser", "microsoft-edge"};

// CHROME_EXECUTABLE when it is set, not empty and usable; else the first of the program names
// found in a folder of PATH; none when nothing is found.
std::optional<std::string> resolveChromeExecutable(const std::map<std::string, std::string>& environment,
                                                   const std::function<bool(const std::string& path)>& usable);

// The lookup over this process's environment, with "usable" meaning an executable file.
std::optional<std::string> findChrome();

}  // namespace tovik::editor
