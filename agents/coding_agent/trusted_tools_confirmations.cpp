#include "agents/coding_agent/trusted_tools_confirmations.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "agents/coding_agent/folder_store_key.h"
#include "base/crypto/crypto_primitives.h"
#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

std::string projectIdPath(const std::string& folder) { return folder + "/.tovik/project_id"; }

// The id the studio wrote into the project; none when it has none or it is not one of ours.
std::optional<std::string> readProjectId(const std::string& folder) {
  try {
    const std::string path = projectIdPath(folder);
    if (!base::isFile(path)) return std::nullopt;
    std::string id = base::readFile(path, 256);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    return id;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string ensureProjectId(const std::string& folder) {
  if (std::optional<std::string> id = readProjectId(folder)) return *id;
  const std::string id = base::crypto::randomHex(16);
  base::makeDirectories(folder + "/.tovik");
  base::writeFileAtomically(projectIdPath(folder), id + "\n");
  return id;
}

// The url of the "origin" remote in the repository's own config; empty without one.
std::string gitOrigin(const std::string& folder) {
  try {
    const std::string config = folder + "/.git/config";
    if (!base::isFile(config)) return {};
    const std::string text = base::readFile(config, 1 << 20);
    bool inOrigin = false;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      start = end + 1;
      const std::size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos) continue;
      line.erase(0, first);
      if (line[0] == '[') {
        inOrigin = line.rfind("[remote \"origin\"]", 0) == 0;
        continue;
      }
      if (!inOrigin || line.rfind("url", 0) != 0) continue;
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      std::string url = line.substr(equals + 1);
      url.erase(0, url.find_first_not_of(" \t"));
      while (!url.empty() && (url.back() == ' ' || url.back() == '\t' || url.back() == '\r')) url.pop_back();
      // JSON holds UTF-8 only; such an origin counts as none on both sides.
      return base::isValidUtf8(url) ? url : std::string();
    }
  } catch (const std::exception&) {
  }
  return {};
}

// The stored confirmations; an unreadable store confirms nothing.
base::Json readStore(const std::string& path) {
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
  const std::optional<std::string> id = readProjectId(projectFolder);
  return id && textOf(entry, "hash") == fileHash && textOf(entry, "projectId") == *id &&
         textOf(entry, "origin") == gitOrigin(projectFolder);
}

void TrustedToolsConfirmations::confirm(const std::string& projectFolder, const std::string& fileHash) const {
  base::Json store = readStore(path_);
  base::Json entry = base::Json::object();
  entry["hash"] = fileHash;
  entry["projectId"] = ensureProjectId(projectFolder);
  entry["origin"] = gitOrigin(projectFolder);
  store["projects"][folderStoreKey(projectFolder)] = entry;
  base::makeDirectories(base::parentPath(path_));
  base::writeFileAtomically(path_, base::writePrettyJson(store) + "\n");
}

std::string trustedToolsFileHash(const std::string& path) {
  const std::vector<std::uint8_t> digest = base::crypto::sha256OfFile(path);
  return base::crypto::hexOf(digest);
}

}  // namespace tovik::agents
