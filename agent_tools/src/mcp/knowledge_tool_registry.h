#pragma once

// Documentation questions for an outside agent, one ticket each: "tovik_knowledge_begin" opens a
// question and hands out its ticket ("q1", "q2", …), and every search, read and answer carries
// it, so an answer can quote only what was read under that ticket.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/src/mcp/documentation_question.h"
#include "agent_tools/src/mcp/tool_set.h"

namespace tovik::agent_tools {

class KnowledgeToolRegistry final : public McpToolSet {
 public:
  static constexpr std::size_t kClosedKept = 8;
  // Asked at every opening of a question; none when there is no documentation.
  using CorpusProvider = std::function<std::shared_ptr<const DocCorpus>()>;

  explicit KnowledgeToolRegistry(CorpusProvider corpus) : corpus_(std::move(corpus)) {}
  [[nodiscard]] base::Json definitions() const override;
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json& args) override;

 private:
  base::Json begin(const base::Json& args);
  void close(const std::string& ticket);

  CorpusProvider corpus_;
  std::vector<std::pair<std::string, std::shared_ptr<DocumentationQuestion>>> open_;
  std::vector<std::string> closed_;
  int counter_ = 0;
};

}  // namespace tovik::agent_tools
