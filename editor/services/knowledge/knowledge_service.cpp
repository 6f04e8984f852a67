/*
 * Builds the corpus for a documentation question and passes both to the active back end's driver.
 * A question first waits for the corpus, then asks which back end is active, then waits for that
 * back end's driver and its answer. Functions that are not set count as giving nothing, which
 * leads to a smaller corpus or an outcome stating the reason. Both coroutines work on copies and
 * shared pointers, so they do not need the service after their first wait.
 */
#include "editor/services/knowledge/knowledge_service.h"

#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/file_doc_corpus.h"
#include "agents/knowledge/knowledge_traversal.h"
#include "agents/knowledge/merged_doc_corpus.h"
#include "base/loop/blocking_workers.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {

agents::KnowledgeOutcome unavailableKnowledgeOutcome(std::string reason) {
  agents::KnowledgeOutcome outcome;
  outcome.notFound = agents::KnowledgeNotFound{std::move(reason), {}, std::nullopt};
  outcome.inconclusive = true;
  return outcome;
}

KnowledgeService::KnowledgeService(Functions functions)
    : functions_(std::move(functions)), workers_(std::make_shared<base::BlockingWorkers>()) {}

namespace {

// Everything is taken by value: the service may go while the folders are walked.
base::Future<std::shared_ptr<const agents::DocCorpus>> projectCorpus(
    std::shared_ptr<base::BlockingWorkers> workers, std::string root, std::vector<std::string> folders,
    std::shared_ptr<const agents::DocCorpus> library) {
  // The worker gets its own copies of root and folders, because this coroutine still needs both to
  // build the corpus from the walked list.
  base::Future<std::vector<std::string>> walked = workers->run<std::vector<std::string>>(
      [root, folders] { return agents::FileDocCorpus::walk(root, folders); });
  std::vector<std::string> documents = co_await walked;
  std::shared_ptr<const agents::DocCorpus> project =
      agents::FileDocCorpus::listed(std::move(root), std::move(folders), std::move(documents));
  // Project documents keep their own paths; only the library's get a prefix, so files of the same
  // name in both stay apart.
  if (!library) co_return project;
  co_return std::make_shared<agents::MergedDocCorpus>(
      std::vector<agents::MergedDocCorpus::Member>{{project, ""}, {library, "library"}});
}

}  // namespace

base::Future<std::shared_ptr<const agents::DocCorpus>> KnowledgeService::corpus() const {
  std::shared_ptr<const agents::DocCorpus> library = functions_.library ? functions_.library() : nullptr;
  const std::optional<std::string> root = functions_.projectRoot ? functions_.projectRoot() : std::nullopt;
  // Without a project the library alone is the corpus, and it may be null; the question then ends
  // with a reason.
  if (!root || root->empty()) return base::makeReadyFuture(std::move(library));
  // "docs" stands in when there is no manifest, when it names no folders, or when its list is
  // empty.
  std::vector<std::string> folders{"docs"};
  if (functions_.manifest) {
    if (const std::optional<project::ProjectManifest> manifest = functions_.manifest();
        manifest && manifest->docs && !manifest->docs->empty())
      folders = *manifest->docs;
  }
  return projectCorpus(workers_, *root, std::move(folders), std::move(library));
}

base::Future<agents::KnowledgeOutcome> KnowledgeService::ask(std::string question,
                                                             agents::KnowledgeMode mode) const {
  // Held here: the service may go while the corpus is walked.
  const Functions functions = functions_;
  std::shared_ptr<const agents::DocCorpus> documents = co_await corpus();
  if (!documents)
    co_return unavailableKnowledgeOutcome(
        "There is no documentation to search: no project is open and no library is loaded.");
  // Read after the corpus is ready, so a back end switched during the walk is the one that
  // answers.
  const std::string backend = functions.backendId ? functions.backendId() : std::string();
  std::shared_ptr<agents::KnowledgeDriver> driver;
  if (functions.driverFor) driver = co_await functions.driverFor(backend);
  if (driver) co_return co_await driver->ask(std::move(question), std::move(documents), mode);
  // Reached only when no driver was given, so a driver for this back end would take precedence
  // over the advice to delegate.
  if (backend == "claude")
    co_return unavailableKnowledgeOutcome(
        "Documentation questions on this backend are answered by the `tovik-knowledge` subagent — delegate "
        "the "
        "question to it instead of calling this tool.");
  co_return unavailableKnowledgeOutcome("The \"" + backend +
                                        "\" backend cannot answer documentation questions right now.");
}

}  // namespace tovik::editor
