#include "agents/knowledge/file_doc_corpus.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/text/ascii.h"

namespace tovik::agents {
namespace {

bool isMarkdownPath(const std::string& path) {
  const std::string lower = base::asciiLowercase(path);
  return lower.size() >= 3 && lower.compare(lower.size() - 3, 3, ".md") == 0;
}

// The path below the root with "/" separators, or none when it is not below the root.
std::optional<std::string> corpusPath(const std::string& root, std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string relative = base::relativePathInside(base::normalizePath(root), base::normalizePath(path));
  if (relative.empty()) return std::nullopt;
  return relative;
}

// A file the corpus may read: below the root also once every link on its way is followed.
bool readableInside(const std::string& root, const std::string& file) {
  return base::isFile(file) && base::isInsideRoot(root, file);
}

}  // namespace

std::shared_ptr<FileDocCorpus> FileDocCorpus::listed(std::string root, std::vector<std::string> entries,
                                                     std::vector<std::string> documents) {
  auto corpus = std::make_shared<FileDocCorpus>(std::move(root), std::move(entries));
  corpus->listing_ = std::move(documents);
  return corpus;
}

std::vector<std::string> FileDocCorpus::walk(const std::string& root, const std::vector<std::string>& entries) {
  std::vector<std::string> paths;
  for (const std::string& entry : entries) {
    // An absolute entry or one that climbs out names something outside the project.
    if (entry.empty() || base::isAbsolutePath(entry)) continue;
    const std::string full = base::normalizePath(root + "/" + entry);
    if (!base::isInsideRoot(root, full)) continue;
    if (base::isDirectory(full)) {
      // Linked folders are listed but not entered; a linked file counts when it stays inside.
      for (const base::DirectoryEntry& each : base::listDirectory(full, base::Recursion::recursive)) {
        const std::string file = full + "/" + each.path;
        const bool kept = each.type == base::FileType::file ||
                          (each.type == base::FileType::symlink && readableInside(root, file));
        if (!kept || !isMarkdownPath(file)) continue;
        if (std::optional<std::string> path = corpusPath(root, file)) paths.push_back(*path);
      }
    } else if (isMarkdownPath(full) && readableInside(root, full)) {
      if (std::optional<std::string> path = corpusPath(root, full)) paths.push_back(*path);
    }
  }
  sortDocumentPaths(paths);
  return paths;
}

std::vector<std::string> FileDocCorpus::documents() const { return listing_ ? *listing_ : walk(root_, entries_); }

std::optional<std::string> FileDocCorpus::read(const std::string& path) const {
  const std::vector<std::string> listed = documents();
  if (std::find(listed.begin(), listed.end(), path) == listed.end()) return std::nullopt;
  const std::string file = root_ + "/" + path;
  // Checked again at reading: a link may have been put in the way since the listing.
  if (!readableInside(root_, file)) return std::nullopt;
  return base::readTextFile(file);
}

}  // namespace tovik::agents
