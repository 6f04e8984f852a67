#include "agent_tools/src/mcp/project_documentation.h"

#include <exception>
#include <vector>

#include "agents/knowledge/file_doc_corpus.h"
#include "base/files/file_system.h"
#include "project/manifest/manifest_file.h"

namespace tovik::agent_tools {

namespace {

std::vector<std::string> documentationFolders(const std::string& projectRoot) {
  try {
    const std::optional<project::ProjectManifest> manifest = project::readManifestFile(projectRoot);
    if (manifest && manifest->docs && !manifest->docs->empty()) return *manifest->docs;
  } catch (const std::exception&) {
    // A manifest that does not read names no folders of its own.
  }
  return {"docs"};
}

}  // namespace

std::shared_ptr<const agents::DocCorpus> projectDocumentation(const std::string& projectRoot) {
  if (projectRoot.empty() || !base::isDirectory(projectRoot)) return nullptr;
  return std::make_shared<agents::FileDocCorpus>(projectRoot, documentationFolders(projectRoot));
}

std::shared_ptr<const agents::DocCorpus> markdownFolderCorpus(const std::string& folder) {
  if (folder.empty() || !base::isDirectory(folder)) return nullptr;
  return std::make_shared<agents::FileDocCorpus>(folder, std::vector<std::string>{"."});
}

}  // namespace tovik::agent_tools
