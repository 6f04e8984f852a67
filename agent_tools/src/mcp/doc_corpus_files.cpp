#include "agent_tools/src/mcp/doc_corpus_files.h"

#include "agent_tools/src/mcp/project_files.h"
#include "base/files/file_system.h"
#include "base/files/path.h"

namespace tovik::agent_tools {

std::shared_ptr<const DocCorpus> loadMarkdownCorpus(const std::string& folder) {
  if (folder.empty() || !base::isDirectory(folder)) return nullptr;
  const std::string root = canonicalPath(folder);
  auto corpus = std::make_shared<DocCorpus>();
  for (const std::string& file : walkProjectFolder(root, root)) {
    const std::string relative = base::relativePathInside(root, file);
    if (!file.ends_with(".md") || isToolingPath(relative)) continue;
    try {
      corpus->push_back({relative, base::readTextFile(file)});
    } catch (const base::FileError&) {
    }
  }
  if (corpus->empty()) return nullptr;
  return corpus;
}

}  // namespace tovik::agent_tools
