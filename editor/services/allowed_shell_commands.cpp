/*
 * Remembers allowed shell commands in a JSON store, keyed by project folder. Each question reads
 * the store afresh, finds the folder's entry, checks that it still belongs to the same project,
 * and compares command texts. Allowing a command rebuilds that one entry and rewrites the store in
 * a single atomic write, leaving the entries of other folders as read.
 */
#include "editor/services/allowed_shell_commands.h"

#include <cstdlib>

#include "agents/coding_agent/folder_store_key.h"
#include "agents/coding_agent/project_identity.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::editor {
namespace {

// An unreadable store allows nothing.
base::Json readStore(const std::string& path) {
  // Whatever goes wrong, the result is an object whose "projects" is an object, so callers can
  // index it without testing.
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

// A missing name or a value that is not text reads as empty text instead of throwing.
std::string storedText(const base::Json& entry, const char* name) {
  auto found = entry.find(name);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The entry's commands while it still belongs to the project in the folder; an entry of an
// earlier studio (a bare list) cannot tell projects apart and allows nothing.
const base::Json* commandsOfProject(const base::Json& projects, const std::string& projectFolder) {
  const std::string key = agents::folderStoreKey(projectFolder);
  auto entry = projects.find(key);
  if (entry == projects.end() || !entry->is_object()) return nullptr;
  const std::optional<std::string> id = agents::readProjectId(projectFolder);
  // Id and origin must both agree: an entry with the right id but another origin is passed over,
  // as is a folder without a readable id.
  if (!id || storedText(*entry, "projectId") != *id || storedText(*entry, "origin") != agents::gitOrigin(projectFolder))
    return nullptr;
  auto commands = entry->find("commands");
  // The pointer leads into the JSON passed in, so it holds only while that JSON lives and the
  // entry is not replaced.
  return commands != entry->end() && commands->is_array() ? &*commands : nullptr;
}

}  // namespace

AllowedShellCommands::AllowedShellCommands() {
  const char* home = std::getenv("HOME");
  path_ = std::string(home ? home : "") + "/.tovik/allowed_shell_commands.json";
}

bool AllowedShellCommands::isAllowed(const std::string& projectFolder, const std::string& command) const {
  const base::Json store = readStore(path_);
  const base::Json* commands = commandsOfProject(store["projects"], projectFolder);
  if (!commands) return false;
  // The whole text must be equal: allowing "git status" does not allow "git status -s".
  for (const base::Json& allowed : *commands)
    if (allowed.is_string() && allowed.get<std::string>() == command) return true;
  return false;
}

void AllowedShellCommands::allow(const std::string& projectFolder, const std::string& command) const {
  // Keeps a command from being listed twice in an entry.
  if (isAllowed(projectFolder, command)) return;
  base::Json store = readStore(path_);
  base::Json& projects = store["projects"];
  const base::Json* kept = commandsOfProject(projects, projectFolder);
  base::Json entry = base::Json::object();
  entry["projectId"] = agents::ensureProjectId(projectFolder);
  entry["origin"] = agents::gitOrigin(projectFolder);
  // The kept commands are copied before the entry is stored below, because kept points into the
  // very entry that gets replaced. When the old entry belonged to another project, kept is null
  // and the list starts empty.
  entry["commands"] = kept ? *kept : base::Json::array();
  entry["commands"].push_back(command);
  projects[agents::folderStoreKey(projectFolder)] = std::move(entry);
  base::makeDirectories(base::parentPath(path_));
  base::writeFileAtomically(path_, base::writePrettyJson(store) + "\n");
}

}  // namespace tovik::editor
