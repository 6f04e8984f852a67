#include "editor/services/browser/chrome_executable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace tovik::editor {

std::optional<std::string> resolveChromeExecutable(const std::map<std::string, std::string>& environment,
                                                   const std::function<bool(const std::string& path)>& usable) {
  const auto chosen = environment.find("CHROME_EXECUTABLE");
  // One that names nothing usable is passed over silently: the standard names are tried.
  if (chosen != environment.end() && !chosen->second.empty() && usable(chosen->second)) return chosen->second;
  const auto path = environment.find("PATH");
  if (path == environment.end()) return std::nullopt;
  for (const char* name : kChromeProgramNames) {
    std::size_t start = 0;
    while (start <= path->second.size()) {
      std::size_t end = path->second.find(':', start);
      if (end == std::string::npos) end = path->second.size();
      const std::string folder = path->second.substr(start, end - start);
      // An empty entry means the working folder, which is no place to take a browser from.
      if (!folder.empty()) {
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (usable(candidate)) return candidate;
      }
      start = end + 1;
    }
  }
  return std::nullopt;
}

std::optional<std::string> findChrome() {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return resolveChromeExecutable(environment, [](const std::string& candidate) {
    struct stat status {};
    return ::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0;
  });
}

}  // namespace tovik::editor
