#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/knowledge/knowledge_ops.h"
#include "agents/knowledge/knowledge_records.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

struct KnowledgeTool {
  std::string name;
  std::string description;
  // A JSON-Schema object, as compact JSON text.
  std::string inputSchema;
};

// The five tools a model has on a corpus, in their fixed order: answer, grep, not_found,
// outline, read.
const std::vector<KnowledgeTool>& knowledgeTools();

struct KnowledgeToolResult {
  std::string text;
  bool isError = false;
  bool operator==(const KnowledgeToolResult&) const = default;
};

// Runs the knowledge tools for one question and holds its result once the model finishes:
// `answer` is set only by an accepted answer call, `notFound` only by a not_found call.
class KnowledgeToolset {
 public:
  KnowledgeToolset(std::shared_ptr<const DocCorpus> corpus, KnowledgeMode mode)
      : ops_(std::move(corpus)), mode_(mode) {}

  // `name` without any prefix; `arguments` the call's JSON object. Wrong or missing arguments give
  // error results, never exceptions; corpus errors pass on.
  KnowledgeToolResult invoke(const std::string& name, const base::Json& arguments);

  const std::optional<KnowledgeAnswer>& answer() const { return answer_; }
  const std::optional<KnowledgeNotFound>& notFound() const { return notFound_; }
  bool finished() const { return answer_ || notFound_; }
  KnowledgeMode mode() const { return mode_; }
  KnowledgeOps& ops() { return ops_; }
  const KnowledgeOps& ops() const { return ops_; }

 private:
  KnowledgeToolResult outline() const;
  KnowledgeToolResult read(const base::Json& arguments);
  KnowledgeToolResult grep(const base::Json& arguments);
  KnowledgeToolResult answerCall(const base::Json& arguments);
  KnowledgeToolResult notFoundCall(const base::Json& arguments);

  KnowledgeOps ops_;
  KnowledgeMode mode_;
  std::optional<KnowledgeAnswer> answer_;
  std::optional<KnowledgeNotFound> notFound_;
};

// The outline as the model reads it.
std::string renderOutline(const std::vector<DocumentOutline>& outline);

}  // namespace tovik::agents
