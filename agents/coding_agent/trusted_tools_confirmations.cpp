/*
 * Remembers which tool files the person confirmed, in one JSON store with an entry per project
 * folder. Confirming records the file's hash, the project's id and its git origin; checking reads
 * the same three again and wants them all equal, so a change in any one means asking again.
 */
#include "agents/coding_agent/trusted_tools_confirmations.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "agents/coding_agent/folder_store_key.h"
#include "agents/coding_agent/project_identity.h"
#include "base/crypto/crypto_primitives.h"
#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

// The stored confirmations; an unreadable store confirms nothing.
base::Json readStore(const std::string& path) {
  // A store counts only if it is an object with an object under "projects"; callers index that
  // member without testing it.
  try {
    if (base::isFile(path)) {
      std::optional<base::Json> store = base::tryParseJson(base::readFile(path));
      if (store && store->is_object() && store->contains("projects") && (*store)["projects"].is_object())
        return *store;
    }
  } catch (const std::exception&) {
  }
  base::Json empty = base::Json::object();
  empty["projects"] = base::Json::object();
  return empty;
}

// A missing or non-string field reads as empty text, so an incomplete entry is compared rather
// than throwing.
std::string textOf(const base::Json& entry, const char* name) {
  auto found = entry.find(name);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

TrustedToolsConfirmations::TrustedToolsConfirmations() {
  const char* home = std::getenv("HOME");
  path_ = std::string(home ? home : "") + "/.tovik/trusted_mcp_confirmed.json";
}

bool TrustedToolsConfirmations::isConfirmed(const std::string& projectFolder,
                                            const std::string& fileHash) const {
  const base::Json store = readStore(path_);
  const base::Json& projects = store["projects"];
  const std::string key = folderStoreKey(projectFolder);
  // An entry of an earlier studio holds the hash alone: it cannot tell the project apart, so
  // the project is asked about once more.
  if (!projects.contains(key) || !projects[key].is_object()) return false;
  const base::Json& entry = projects[key];
  // Checking only reads the id and never creates one; a project without an id is not confirmed.
  const std::optional<std::string> id = readProjectId(projectFolder);
  return id && textOf(entry, "hash") == fileHash && textOf(entry, "projectId") == *id &&
         textOf(entry, "origin") == gitOrigin(projectFolder);
}

void TrustedToolsConfirmations::confirm(const std::string& projectFolder, const std::string& fileHash) const {
  // The whole store is read and written back, so the entries of other projects are kept while this
  // folder's entry is replaced.
  base::Json store = readStore(path_);
  base::Json entry = base::Json::object();
  entry["hash"] = fileHash;
  entry["projectId"] = ensureProjectId(projectFolder);
  entry["origin"] = gitOrigin(projectFolder);
  store["projects"][folderStoreKey(projectFolder)] = entry;
  // The store's folder may not exist yet at the first confirmation.
  base::makeDirectories(base::parentPath(path_));
  base::writeFileAtomically(path_, base::writePrettyJson(store) + "\n");
}

std::string trustedToolsFileHash(const std::string& path) {
  const std::vector<std::uint8_t> digest = base::crypto::sha256OfFile(path);
  return base::crypto::hexOf(digest);
}

}  // namespace tovik::agents
