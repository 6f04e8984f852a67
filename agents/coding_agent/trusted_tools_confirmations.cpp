#include "agents/coding_agent/trusted_tools_confirmations.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

// The folder with its links resolved, so that one project reached by two paths is one entry.
std::string realFolder(const std::string& folder) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : base::absolutePath(folder);
}

// The stored confirmations; an unreadable store confirms nothing.
base::Json readStore(const std::string& path) {
  try {
    if (base::isFile(path)) {
      base::Json store = base::parseJson(base::readFile(path));
      if (store.is_object() && store.contains("projects") && store["projects"].is_object()) return store;
    }
  } catch (const std::exception&) {
  }
  base::Json empty = base::Json::object();
  empty["projects"] = base::Json::object();
  return empty;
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
  const std::string key = realFolder(projectFolder);
  return projects.contains(key) && projects[key].is_string() && projects[key].get<std::string>() == fileHash;
}

void TrustedToolsConfirmations::confirm(const std::string& projectFolder, const std::string& fileHash) const {
  base::Json store = readStore(path_);
  store["projects"][realFolder(projectFolder)] = fileHash;
  base::makeDirectories(base::parentPath(path_));
  base::writeFileAtomically(path_, base::writePrettyJson(store) + "\n");
}

std::string trustedToolsFileHash(const std::string& path) {
  const std::vector<std::uint8_t> digest = base::crypto::sha256OfFile(path);
  return base::crypto::hexOf(digest);
}

}  // namespace tovik::agents
