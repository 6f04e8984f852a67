#include "editor/services/allowed_shell_commands.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::editor {
namespace {

std::string realFolder(const std::string& folder) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : base::absolutePath(folder);
}

// An unreadable store allows nothing.
base::Json readStore(const std::string& path) {
  try {
    if (base::isFile(path)) {
      std::optional<base::Json> store = base::tryParseJson(base::readFile(path));
      if (store && store->is_object() && store->contains("projects") && (*store)["projects"].is_object())
        return *store;
    }
  } catch (const std::exception&) {
  }
  return base::Json{{"projects", base::Json::object()}};
}

}  // namespace

AllowedShellCommands::AllowedShellCommands() {
  const char* home = std::getenv("HOME");
  path_ = std::string(home ? home : "") + "/.tovik/allowed_shell_commands.json";
}

bool AllowedShellCommands::isAllowed(const std::string& projectFolder, const std::string& command) const {
  const base::Json store = readStore(path_);
  const base::Json& projects = store["projects"];
  const std::string key = realFolder(projectFolder);
  if (!projects.contains(key) || !projects[key].is_array()) return false;
  for (const base::Json& allowed : projects[key])
    if (allowed.is_string() && allowed.get<std::string>() == command) return true;
  return false;
}

void AllowedShellCommands::allow(const std::string& projectFolder, const std::string& command) const {
  if (isAllowed(projectFolder, command)) return;
  base::Json store = readStore(path_);
  base::Json& commands = store["projects"][realFolder(projectFolder)];
  if (!commands.is_array()) commands = base::Json::array();
  commands.push_back(command);
  base::makeDirectories(base::parentPath(path_));
  base::writeFileAtomically(path_, base::writePrettyJson(store) + "\n");
}

}  // namespace tovik::editor
