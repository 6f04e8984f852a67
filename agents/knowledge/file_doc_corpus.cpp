#include "agents/knowledge/file_doc_corpus.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/text/ascii.h"

namespace tovik::agents {
namespace {

bool isMarkdownPath(const std::string& path) {
  const std::string lower = base::asciiLowercase(path);
  return lower.size() >= 3 && lower.compare(lower.size() - 3, 3, ".md") == 0;
}

}  // namespace

std::string FileDocCorpus::relative(std::string path) const {
  const std::string prefix = root_.ends_with('/') ? root_ : root_ + "/";
  if (path.starts_with(prefix)) path.erase(0, prefix.size());
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.starts_with("./")) path.erase(0, 2);
  return path;
}

std::vector<std::string> FileDocCorpus::documents() const {
  std::vector<std::string> paths;
  for (const std::string& entry : entries_) {
    const std::string full = root_ + "/" + entry;
    if (base::isDirectory(full)) {
      for (const base::DirectoryEntry& each : base::listDirectory(full, base::Recursion::recursive)) {
        const std::string file = full + "/" + each.path;
        if (each.type == base::FileType::file && isMarkdownPath(file)) paths.push_back(relative(file));
      }
    } else if (base::isFile(full) && isMarkdownPath(full)) {
      paths.push_back(relative(full));
    }
  }
  sortDocumentPaths(paths);
  return paths;
}

std::optional<std::string> FileDocCorpus::read(const std::string& path) const {
  const std::vector<std::string> listed = documents();
  if (std::find(listed.begin(), listed.end(), path) == listed.end()) return std::nullopt;
  const std::string file = root_ + "/" + path;
  if (!base::isFile(file)) return std::nullopt;
  return base::readTextFile(file);
}

}  // namespace tovik::agents
