/*
 * Opens a folder of Markdown files as a document corpus; an empty name or a path that is no folder
 * gives a null pointer, which callers must check.
 */
#include "agent_tools/mcp/project_documentation.h"

#include <vector>

#include "agents/knowledge/file_doc_corpus.h"
#include "base/files/file_system.h"

namespace tovik::agent_tools {

std::shared_ptr<const agents::DocCorpus> markdownFolderCorpus(const std::string& folder) {
  if (folder.empty() || !base::isDirectory(folder)) return nullptr;
  return std::make_shared<agents::FileDocCorpus>(folder, std::vector<std::string>{"."});
}

}  // namespace tovik::agent_tools
