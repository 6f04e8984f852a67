#pragma once

#include <memory>
#include <string>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::agents {
struct KnowledgeOutcome;
}

namespace tovik::agent_tools {

struct LiveStudioLink;

// One documentation question, answered from the library and the project's own documents through
// the knowledge handler: claims with their quoted sources, or a plain statement that nothing
// covers the question.
class KnowledgeAskTool final : public AgentTool {
 public:
  explicit KnowledgeAskTool(std::shared_ptr<const LiveStudioLink> studio) : studio_(std::move(studio)) {}
  [[nodiscard]] std::string name() const override { return "tovik_knowledge_ask"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
};

// The Markdown an agent reads for an outcome; the schema tool appends the same to its answers.
std::string renderKnowledgeOutcome(const agents::KnowledgeOutcome& outcome);

}  // namespace tovik::agent_tools
