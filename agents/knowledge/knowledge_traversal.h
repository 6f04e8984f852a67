#pragma once

#include <memory>
#include <string>

#include "agents/http/deep_seek_agent_loop.h"
#include "agents/knowledge/doc_corpus.h"
#include "agents/knowledge/knowledge_records.h"
#include "base/async/future.h"

namespace tovik::agents {

// Answers one documentation question.
class KnowledgeDriver {
 public:
  virtual ~KnowledgeDriver() = default;
  virtual base::Future<KnowledgeOutcome> ask(std::string question, std::shared_ptr<const DocCorpus> corpus,
                                             KnowledgeMode mode) = 0;
};

// A chat-completions model given the knowledge tools, stopped as soon as it holds an accepted
// answer or a not-found report, or when its steps or tokens are spent. Chat client errors pass on.
class KnowledgeTraversal final : public KnowledgeDriver {
 public:
  static constexpr int kStepCeiling = 20;
  static constexpr long kTokenBudget = 200000;

  explicit KnowledgeTraversal(DeepSeekAgentLoop::CompletionSource completions)
      : completions_(std::move(completions)) {}

  base::Future<KnowledgeOutcome> ask(std::string question, std::shared_ptr<const DocCorpus> corpus,
                                     KnowledgeMode mode) override;

 private:
  DeepSeekAgentLoop::CompletionSource completions_;
};

// The knowledge tools in the function-tool form, sorted by name.
base::Json knowledgeToolDefinitions();

}  // namespace tovik::agents
