/*
 * Reads the two marks that identify a project, an id file and the origin url in the git config,
 * and creates the id on demand. Both readers turn exceptions into "none", while ensureProjectId
 * lets a failed write reach its caller.
 */
#include "agents/coding_agent/project_identity.h"

#include "base/crypto/crypto_primitives.h"
#include "base/files/file_system.h"
#include "base/text/utf8.h"

namespace tovik::agents {

namespace {

std::string projectIdPath(const std::string& folder) { return folder + "/.tovik/project_id"; }

}  // namespace

std::optional<std::string> readProjectId(const std::string& folder) {
  try {
    const std::string path = projectIdPath(folder);
    if (!base::isFile(path)) return std::nullopt;
    std::string id = base::readFile(path, 256);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    // Only the exact form is accepted: a shorter id or one with upper-case digits counts as none,
    // and ensureProjectId then replaces it.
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

std::string gitOrigin(const std::string& folder) {
  try {
    const std::string config = folder + "/.git/config";
    if (!base::isFile(config)) return {};
    const std::string text = base::readFile(config, 1 << 20);
    bool inOrigin = false;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      // A last line without a newline runs to the end of the text; start then passes the size and
      // the loop ends.
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      start = end + 1;
      const std::size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos) continue;
      line.erase(0, first);
      if (line[0] == '[') {
        // Any other section header turns the flag off, so a url under another remote is skipped.
        inOrigin = line.rfind("[remote \"origin\"]", 0) == 0;
        continue;
      }
      if (!inOrigin || line.rfind("url", 0) != 0) continue;
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      std::string url = line.substr(equals + 1);
      // For "\turl = x\r" this leaves "x\r" and the loop below "x". A blank value gives npos,
      // which erases everything.
      url.erase(0, url.find_first_not_of(" \t"));
      while (!url.empty() && (url.back() == ' ' || url.back() == '\t' || url.back() == '\r')) url.pop_back();
      // JSON holds UTF-8 only; such an origin counts as none on both sides.
      return base::isValidUtf8(url) ? url : std::string();
    }
  } catch (const std::exception&) {
  }
  return {};
}

}  // namespace tovik::agents
