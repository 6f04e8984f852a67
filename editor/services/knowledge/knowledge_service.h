#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/knowledge/knowledge_records.h"
#include "base/async/future.h"

namespace base {
class BlockingWorkers;
}

namespace tovik::agents {
class DocCorpus;
class KnowledgeDriver;
}  // namespace tovik::agents

namespace tovik::project {
struct ProjectManifest;
}

namespace tovik::editor {

// Agents' documentation questions: the corpus is the open project's documentation folders with
// the recipe library under "library/", and a question is answered by the driver of the agent
// back end that is active. Every call asks its functions again; the project's folders are
// walked on a worker thread, so a large documentation folder never stalls the studio.
class KnowledgeService {
 public:
  struct Functions {
    std::function<std::optional<std::string>()> projectRoot;
    std::function<std::optional<project::ProjectManifest>()> manifest;
    std::function<std::string()> backendId;
    std::function<base::Future<std::shared_ptr<agents::KnowledgeDriver>>(std::string backendId)> driverFor;
    std::function<std::shared_ptr<const agents::DocCorpus>()> library;
  };

  explicit KnowledgeService(Functions functions);

  // None when there is neither a project nor a library. Only documents inside the project are
  // in it, whatever the manifest's "docs" name.
  [[nodiscard]] base::Future<std::shared_ptr<const agents::DocCorpus>> corpus() const;
  // Every case without an answer is an outcome; a failing driver build or question fails.
  base::Future<agents::KnowledgeOutcome> ask(std::string question, agents::KnowledgeMode mode) const;

 private:
  Functions functions_;
  std::shared_ptr<base::BlockingWorkers> workers_;
};

// No answer, the reason, nothing searched, and not finished.
agents::KnowledgeOutcome unavailableKnowledgeOutcome(std::string reason);

}  // namespace tovik::editor
