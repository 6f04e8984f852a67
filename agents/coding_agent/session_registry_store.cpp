/*
 * Works out where a project's transcripts and registry lie, and loads and saves that registry.
 * Transcript paths start at configDir and add a key made from the resolved project folder, while
 * the registry lies inside the project folder as given. The class holds no state, so paths are
 * computed anew at each call. Loading answers every failure with an empty registry; saving reports
 * failure by throwing.
 */
#include "agents/coding_agent/session_registry_store.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/files/file_error.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Each save writes its own temporary file, so two saves never share one.
std::atomic<unsigned long long> registrySaveCounter{0};

void writeWhole(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw base::FileError("open", path, errno);
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  // fclose may overwrite errno, so the reason for a failed fwrite is kept before closing.
  const int writeError = errno;
  // fclose writes out what is still buffered, so a full disk may show up only here. A failure can
  // leave a partial file behind, which saveNow removes.
  if (std::fclose(file) != 0 || !written) throw base::FileError("write", path, written ? errno : writeError);
}

}  // namespace

std::string SessionRegistryStore::configDir() {
  const std::string configured = environmentValue("CLAUDE_CONFIG_DIR");
  if (!configured.empty()) return configured;
  std::string home = environmentValue("HOME");
  if (home.empty()) home = environmentValue("USERPROFILE");
  return home + "/.claude";
}

// Example: "/home/a.b" becomes "-home-a-b". Different characters end up as the same "-", so a key
// cannot be turned back into its folder.
std::string SessionRegistryStore::encodeProjectPath(const std::string& folder) {
  // Counted in UTF-16 code units, as the agent program counts them: "é" is one "-", an emoji two.
  std::string key;
  std::size_t at = 0;
  while (at < folder.size()) {
    // Decoding also moves `at` past the character; nothing else advances the loop.
    const char32_t codePoint = base::decodeCodePoint(folder, at);
    const bool keep = (codePoint >= 'A' && codePoint <= 'Z') || (codePoint >= 'a' && codePoint <= 'z') ||
                      (codePoint >= '0' && codePoint <= '9') || codePoint == '-';
    if (keep) {
      key += static_cast<char>(codePoint);
    } else {
      // Code points above 0xFFFF take a surrogate pair in UTF-16, hence two hyphens.
      key.append(codePoint > 0xFFFF ? 2 : 1, '-');
    }
  }
  return key;
}

// Resolving makes a link and its target lead to the same transcript folder. realpath also fails
// for a folder that does not exist, and then the text is used unchanged.
std::string SessionRegistryStore::resolveProjectFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved)) return resolved;
  return folder;
}

std::string SessionRegistryStore::transcriptDir(const std::string& projectFolder) const {
  return configDir() + "/projects/" + encodeProjectPath(resolveProjectFolder(projectFolder));
}

std::string SessionRegistryStore::transcriptPath(const std::string& projectFolder,
                                                 const std::string& sessionId) const {
  return transcriptDir(projectFolder) + "/" + sessionId + ".jsonl";
}

std::string SessionRegistryStore::sessionSidecarDir(const std::string& projectFolder,
                                                    const std::string& sessionId) const {
  return transcriptDir(projectFolder) + "/" + sessionId;
}

bool SessionRegistryStore::transcriptExists(const std::string& projectFolder, const std::string& sessionId) const {
  return base::isFile(transcriptPath(projectFolder, sessionId));
}

std::string SessionRegistryStore::registryPath(const std::string& projectFolder) const {
  return projectFolder + "/.tovik/claude-session/sessions.json";
}

claude_code::SessionRegistry SessionRegistryStore::load(const std::string& projectFolder) const {
  try {
    const std::string path = registryPath(projectFolder);
    if (!base::isFile(path)) return {};
    const std::optional<base::Json> json = base::tryParseJson(base::readTextFile(path));
    if (!json) return {};
    // JSON that parses can still come back as an empty registry, when fromJson finds no object or
    // an unreadable session in it.
    return claude_code::SessionRegistry::fromJson(*json);
  } catch (const std::exception&) {
    return {};
  }
}

void SessionRegistryStore::saveNow(const std::string& projectFolder, const claude_code::SessionRegistry& registry) const {
  const std::string path = registryPath(projectFolder);
  base::makeDirectories(path.substr(0, path.rfind('/')));
  std::string content = base::writePrettyJson(registry.toJson());
  if (!content.empty() && content.back() == '\n') content.pop_back();
  // The temporary file sits beside the target, as in "sessions.json.1.tmp", so the rename stays
  // within one directory and the registry is replaced only after its new content is completely
  // written.
  const std::string temporary = path + "." + std::to_string(++registrySaveCounter) + ".tmp";
  try {
    writeWhole(temporary, content);
    base::renamePath(temporary, path);
  } catch (...) {
    // Covers a failed write as well as a failed rename; the original exception then goes on to the
    // caller.
    std::remove(temporary.c_str());
    throw;
  }
}

}  // namespace tovik::agents
