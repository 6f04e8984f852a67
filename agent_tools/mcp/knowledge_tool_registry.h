#pragma once

// Documentation questions for an outside agent, one ticket each: "tovik_knowledge_begin" opens a
// question and hands out its ticket ("q1", "q2", …), and every search, read and answer carries
// it, so an answer can quote only what was read under that ticket. Each question runs on its own
// documentation tool set, the one the studio's own answerer uses.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agent_tools/mcp/tool_set.h"
#include "base/async/lifetime.h"

namespace tovik::agents {
class DocCorpus;
class KnowledgeToolset;
}  // namespace tovik::agents

namespace tovik::agent_tools {

class KnowledgeToolRegistry final : public McpToolSet {
 public:
  static constexpr std::size_t kClosedKept = 8;
  // Asked at every opening of a question; none when there is no documentation. It may answer
  // later: a large documentation folder is walked off the loop.
  using CorpusProvider = std::function<base::Future<std::shared_ptr<const agents::DocCorpus>>()>;

  explicit KnowledgeToolRegistry(CorpusProvider corpus);
  ~KnowledgeToolRegistry() override;
  [[nodiscard]] base::Json definitions() const override;
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json& args) override;

 private:
  using Question = std::pair<std::string, std::shared_ptr<agents::KnowledgeToolset>>;

  base::Future<std::optional<base::Json>> begin(base::Json args);
  void close(const std::string& ticket);

  CorpusProvider corpus_;
  // Expires with the registry: a question opened while the corpus is walked finds it gone.
  base::Lifetime alive_;
  std::vector<Question> open_;
  std::vector<std::string> closed_;
  int counter_ = 0;
};

}  // namespace tovik::agent_tools
