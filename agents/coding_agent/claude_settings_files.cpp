/*
 * Edits and reads the agent's JSON settings. The merge and model functions work on text alone:
 * they take a file's current content and return the new content, or nothing when there is no edit
 * to write. The trust functions at the end read and write .claude.json in the home folder
 * themselves. Content that does not parse or has an unexpected top-level shape is left alone
 * rather than overwritten, and keys an edit does not concern are carried over.
 */
#include "agents/coding_agent/claude_settings_files.h"

#include <algorithm>
#include <cstdlib>

#include "agents/coding_agent/session_registry_store.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

bool isBlankSetting(const std::optional<std::string>& text) { return !text || base::trim(*text).empty(); }

// An absent key gives an empty list, while a value that is no array, or an array with an entry
// that is no string, gives nullopt. Callers can so tell "nothing listed" from "a shape not to
// touch".
std::optional<std::vector<std::string>> textList(const base::Json& object, const char* key) {
  const base::Json* member = base::getMember(object, key);
  if (!member) return std::vector<std::string>{};
  if (!member->is_array()) return std::nullopt;
  std::vector<std::string> names;
  for (const base::Json& entry : *member) {
    if (!entry.is_string()) return std::nullopt;
    names.push_back(entry.get<std::string>());
  }
  return names;
}

}  // namespace

ProjectMcpConfigEdit mergeProjectMcpConfig(const std::optional<std::string>& current,
                                           const std::optional<std::string>& sseUrl) {
  // Without an address both fields stay empty, and an entry written by an earlier call remains in
  // the file.
  if (!sseUrl) return {};
  base::Json config = base::Json::object();
  if (!isBlankSetting(current)) {
    const std::optional<base::Json> decoded = base::tryParseJson(*current);
    if (!decoded) return {std::nullopt, ".mcp.json is not JSON"};
    if (!decoded->is_object()) return {std::nullopt, ".mcp.json is not an object"};
    config = *decoded;
    const base::Json* servers = base::getMember(config, "mcpServers");
    if (servers && !servers->is_object()) {
      return {std::nullopt, ".mcp.json has an mcpServers of a shape we do not know"};
    }
  }
  base::Json servers = config.contains("mcpServers") ? config["mcpServers"] : base::Json::object();
  base::Json entry = base::Json::object();
  entry["type"] = "sse";
  entry["url"] = *sseUrl;
  entry["headers"] = base::Json::object();
  entry["headers"]["Authorization"] = "Bearer ${TOVIK_MCP_TOKEN}";
  // The whole entry is replaced, so the address follows the current run and extra fields added to
  // it by hand are lost. Other servers stay, except the one erased next.
  servers["tovik-editor"] = std::move(entry);
  servers.erase("tovik-knowledge");
  config["mcpServers"] = std::move(servers);
  return {base::writePrettyJson(config), std::nullopt};
}

// Returns nullopt both when the settings cannot be used and when there is no name to add, so a
// result always means a changed text to write.
std::optional<std::string> mergeEnabledMcpServers(const std::optional<std::string>& current,
                                                  const std::vector<std::string>& names) {
  base::Json settings = base::Json::object();
  if (!isBlankSetting(current)) {
    const std::optional<base::Json> decoded = base::tryParseJson(*current);
    if (!decoded || !decoded->is_object()) return std::nullopt;
    settings = *decoded;
  }
  const std::optional<std::vector<std::string>> enabled = textList(settings, "enabledMcpjsonServers");
  const std::optional<std::vector<std::string>> disabled = textList(settings, "disabledMcpjsonServers");
  if (!enabled || !disabled) return std::nullopt;
  std::vector<std::string> added;
  for (const std::string& name : names) {
    const auto known = [&name](const std::vector<std::string>& list) {
      return std::find(list.begin(), list.end(), name) != list.end();
    };
    // A name the user disabled is not enabled again, and a repeated name is added once. With a
    // enabled, b disabled and names a, b, c, c, only c is added and the list becomes a, c.
    if (!known(*enabled) && !known(*disabled) && !known(added)) added.push_back(name);
  }
  if (added.empty()) return std::nullopt;
  base::Json list = base::Json::array();
  for (const std::string& name : *enabled) list.push_back(name);
  for (const std::string& name : added) list.push_back(name);
  settings["enabledMcpjsonServers"] = std::move(list);
  return base::writePrettyJson(settings);
}

// No model means the key is removed, which leaves the choice to the agent's default. Blank text is
// not taken as an empty object here, unlike in the merges above. A model that is already as wanted
// gives nullopt.
std::optional<std::string> withUserModel(const std::string& current, const std::optional<std::string>& model) {
  std::optional<base::Json> settings = base::tryParseJson(current);
  if (!settings || !settings->is_object()) return std::nullopt;
  if (!model) {
    if (!settings->contains("model")) return std::nullopt;
    settings->erase("model");
  } else {
    if (base::getString(*settings, "model") == *model) return std::nullopt;
    (*settings)["model"] = *model;
  }
  return base::writePrettyJson(*settings);
}

std::optional<std::string> readUserModel(const std::string& text) {
  const std::optional<base::Json> settings = base::tryParseJson(text);
  if (!settings) return std::nullopt;
  std::optional<std::string> model = base::getString(*settings, "model");
  // An empty model string reads the same as no model set.
  if (model && model->empty()) return std::nullopt;
  return model;
}

// The length limit keeps the slash of a drive root: "C:\" becomes "C:/", while "C:\work\" becomes
// "C:/work".
std::string normalizeTrustPath(const std::string& path) {
  std::string normal = path;
  for (char& c : normal) {
    if (c == '\\') c = '/';
  }
  while (normal.size() > 3 && normal.back() == '/') normal.pop_back();
  return normal;
}

bool workspaceIsTrustedIn(const base::Json& projects, const std::string& folder) {
  if (!projects.is_object()) return false;
  const std::string wanted = normalizeTrustPath(folder);
  for (const auto& [key, value] : projects.items()) {
    if (normalizeTrustPath(key) != wanted || !value.is_object()) continue;
    // Several keys can normalize to the same folder, so the search goes on past one that is not
    // accepted: "C:\work" without the flag does not hide "C:/work" with it.
    if (base::getBool(value, "hasTrustDialogAccepted").value_or(false)) return true;
  }
  return false;
}

std::optional<std::string> claudeHomeFolder() {
  for (const char* name : {"USERPROFILE", "HOME"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the next name is tried.
    if (value && *value) return std::string(value);
  }
  return std::nullopt;
}

bool claudeTrustsWorkspace(const std::string& folder) {
  try {
    const std::optional<std::string> home = claudeHomeFolder();
    if (folder.empty() || !home) return false;
    const std::string path = *home + "/.claude.json";
    if (!base::isFile(path)) return false;
    const std::optional<base::Json> file = base::tryParseJson(base::readFile(path));
    if (!file || !file->is_object()) return false;
    const base::Json* projects = base::getObject(*file, "projects");
    if (!projects) return false;
    // The folder is tried as given first; the resolved form is worked out only when that fails and
    // the folder exists.
    if (workspaceIsTrustedIn(*projects, folder)) return true;
    return base::pathExists(folder) &&
           workspaceIsTrustedIn(*projects, SessionRegistryStore::resolveProjectFolder(folder));
  } catch (...) {
    // A file that cannot be read counts as no trust given.
    return false;
  }
}

bool grantWorkspaceTrust(const std::string& folder) {
  try {
    const std::optional<std::string> home = claudeHomeFolder();
    if (folder.empty() || !home) return false;
    const std::string path = *home + "/.claude.json";
    // The file is not created here: without it, or without a "projects" object in it, nothing is
    // written and the result is false.
    if (!base::isFile(path)) return false;
    const std::string resolved = SessionRegistryStore::resolveProjectFolder(folder);
    // The agent rewrites this file too: read it as late as possible, right before the write.
    std::optional<base::Json> file = base::tryParseJson(base::readFile(path));
    if (!file || !file->is_object()) return false;
    // Points into *file, so the entry stored through it is part of what is written below.
    base::Json* projects = file->contains("projects") ? &(*file)["projects"] : nullptr;
    if (!projects || !projects->is_object()) return false;
    std::optional<std::string> key;
    for (const auto& [existing, value] : projects->items()) {
      const std::string normal = normalizeTrustPath(existing);
      if (normal == normalizeTrustPath(resolved) || normal == normalizeTrustPath(folder)) {
        // The key keeps its existing spelling, so a folder listed as "C:\work" gets no second
        // entry as "C:/work". The first match is taken.
        key = existing;
        break;
      }
    }
    if (!key) key = normalizeTrustPath(resolved);
    // Starts from the existing entry so its other fields survive; a value that is no object is
    // replaced by a new one.
    base::Json entry = projects->contains(*key) && (*projects)[*key].is_object() ? (*projects)[*key] : base::Json::object();
    entry["hasTrustDialogAccepted"] = true;
    (*projects)[*key] = std::move(entry);
    // The atomic write keeps the file's permission bits.
    base::writeFileAtomically(path, base::writeCompactJson(*file));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tovik::agents
