#pragma once

// "tovik_schema": the vocabulary of the document language — elements, value types, ambient
// namespaces and expression functions — looked up by name, by several names, by keyword, or
// listed whole. A name found nowhere ends in suggestions, never a bare refusal.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"

namespace tovik::analysis {
class BuilderRegistry;
struct BuilderMetadata;
}  // namespace tovik::analysis

namespace tovik::agent_tools {

struct LiveStudioLink;

class SchemaTool final : public AgentTool {
 public:
  static constexpr std::size_t kBatchBudget = 16000;
  static constexpr int kBatchDocumentationAnswers = 3;

  // The catalogue is owned elsewhere; the studio answers documentation questions.
  SchemaTool(std::shared_ptr<const analysis::BuilderRegistry> catalogue,
             std::shared_ptr<const LiveStudioLink> studio);
  [[nodiscard]] std::string name() const override { return "tovik_schema"; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

  // The element's full reference; `expand` opens one nested parameter, or all with "*".
  [[nodiscard]] std::string fullMd(const analysis::BuilderMetadata& element, const std::optional<std::string>& expand) const;
  [[nodiscard]] std::string compactLine(const analysis::BuilderMetadata& element) const;
  [[nodiscard]] std::string catalogueLine(const analysis::BuilderMetadata& element) const;
  [[nodiscard]] std::optional<std::string> writesSection(const std::string& elementName) const;
  [[nodiscard]] const analysis::BuilderMetadata* findElement(const std::string& name) const;
  [[nodiscard]] const analysis::BuilderRegistry& catalogue() const { return *catalogue_; }
  [[nodiscard]] std::shared_ptr<const LiveStudioLink> studio() const { return studio_; }

 private:
  std::shared_ptr<const analysis::BuilderRegistry> catalogue_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

// What the document language uses instead of a word from another UI framework, or nothing.
[[nodiscard]] std::optional<std::string> schemaSynonym(const std::string& word);

}  // namespace tovik::agent_tools
