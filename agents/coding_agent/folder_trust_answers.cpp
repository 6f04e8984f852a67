/*
 * Keeps allowed folders as a JSON list of keys and combines that list with the coding agent's own
 * trust record. Lookups and additions both go through folderStoreKey, so a folder is found under
 * the key it was stored by. Nothing is cached: each query or addition for a named folder reads the
 * file again.
 */
#include "agents/coding_agent/folder_trust_answers.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "agents/coding_agent/claude_settings_files.h"
#include "agents/coding_agent/folder_store_key.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

base::Json readTrustAnswers(const std::string& path) {
  try {
    if (base::isFile(path)) {
      base::Json store = base::parseJson(base::readFile(path));
      if (store.is_object() && store.contains("folders") && store["folders"].is_array()) return store;
    }
  } catch (const std::exception&) {
  }
  // A missing, malformed or wrongly shaped file ends here, so callers can index "folders" without
  // checking.
  base::Json empty = base::Json::object();
  empty["folders"] = base::Json::array();
  return empty;
}

bool answerListed(const base::Json& store, const std::string& key) {
  for (const base::Json& entry : store["folders"])
    if (entry.is_string() && entry.get<std::string>() == key) return true;
  return false;
}

}  // namespace

FolderTrustAnswers::FolderTrustAnswers() {
  const char* home = std::getenv("HOME");
  path_ = std::string(home ? home : "") + "/.tovik/trusted_folders.json";
}

bool FolderTrustAnswers::isAllowed(const std::string& folder) const {
  if (folder.empty()) return false;
  return answerListed(readTrustAnswers(path_), folderStoreKey(folder));
}

void FolderTrustAnswers::allow(const std::string& folder) const {
  if (folder.empty()) return;
  base::Json store = readTrustAnswers(path_);
  const std::string key = folderStoreKey(folder);
  // A folder already listed leaves the file untouched, so repeated answers add no duplicates.
  if (answerListed(store, key)) return;
  store["folders"].push_back(key);
  base::makeDirectories(base::parentPath(path_));
  base::writeFileAtomically(path_, base::writePrettyJson(store) + "\n");
}

bool folderTrustAnswered(const std::string& folder) {
  if (claudeTrustsWorkspace(folder)) return true;
  if (!FolderTrustAnswers().isAllowed(folder)) return false;
  (void)grantWorkspaceTrust(folder);
  return true;
}

void keepFolderTrust(const std::string& folder) {
  // A failed write to the studio's store must not keep the grant below from running.
  try {
    FolderTrustAnswers().allow(folder);
  } catch (const std::exception&) {
  }
  (void)grantWorkspaceTrust(folder);
}

}  // namespace tovik::agents
