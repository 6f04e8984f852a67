#include "editor/services/knowledge/knowledge_service.h"

#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/file_doc_corpus.h"
#include "agents/knowledge/knowledge_traversal.h"
#include "agents/knowledge/merged_doc_corpus.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {

agents::KnowledgeOutcome unavailableKnowledgeOutcome(std::string reason) {
  agents::KnowledgeOutcome outcome;
  outcome.notFound = agents::KnowledgeNotFound{std::move(reason), {}, std::nullopt};
  outcome.inconclusive = true;
  return outcome;
}

std::shared_ptr<const agents::DocCorpus> KnowledgeService::corpus() const {
  std::shared_ptr<const agents::DocCorpus> library = functions_.library ? functions_.library() : nullptr;
  const std::optional<std::string> root = functions_.projectRoot ? functions_.projectRoot() : std::nullopt;
  if (!root || root->empty()) return library;
  std::vector<std::string> folders{"docs"};
  if (functions_.manifest) {
    if (const std::optional<project::ProjectManifest> manifest = functions_.manifest();
        manifest && manifest->docs && !manifest->docs->empty())
      folders = *manifest->docs;
  }
  auto project = std::make_shared<agents::FileDocCorpus>(*root, std::move(folders));
  if (!library) return project;
  return std::make_shared<agents::MergedDocCorpus>(
      std::vector<agents::MergedDocCorpus::Member>{{project, ""}, {library, "library"}});
}

base::Future<agents::KnowledgeOutcome> KnowledgeService::ask(std::string question,
                                                             agents::KnowledgeMode mode) const {
  std::shared_ptr<const agents::DocCorpus> documents = corpus();
  if (!documents)
    co_return unavailableKnowledgeOutcome(
        "There is no documentation to search: no project is open and no library is loaded.");
  const std::string backend = functions_.backendId ? functions_.backendId() : std::string();
  std::shared_ptr<agents::KnowledgeDriver> driver;
  if (functions_.driverFor) driver = co_await functions_.driverFor(backend);
  if (driver) co_return co_await driver->ask(std::move(question), std::move(documents), mode);
  if (backend == "claude")
    co_return unavailableKnowledgeOutcome(
        "Documentation questions on this backend are answered by the `tovik-knowledge` subagent — delegate "
        "the "
        "question to it instead of calling this tool.");
  co_return unavailableKnowledgeOutcome("The \"" + backend +
                                        "\" backend cannot answer documentation questions right now.");
}

}  // namespace tovik::editor
