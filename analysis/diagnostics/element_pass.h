#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "analysis/actions/fix_narrative.h"
#include "analysis/parser/analysis_result.h"

namespace tovik::analysis {

class BuilderRegistry;

// The wire code of the finding for a built-in element name whose builder is not in the
// vocabulary yet. Not catalogued: it marks a gap in this build, not a fault of the document.
inline constexpr std::string_view kElementNotBuiltCode = "element_not_built";

// The element pass of the analyzer: every element of the document against the registry's
// vocabulary.
class ElementPass {
 public:
  explicit ElementPass(const BuilderRegistry& registry) : registry_(registry) {}

  void validate(AnalysisResult& result, std::string_view text) const;

  // "Unknown element '<name>' — " + the fix narrative's promise, and its Russian form.
  [[nodiscard]] std::string unknownElementMessage(const std::string& name) const;
  [[nodiscard]] std::string unknownElementMessageRu(const std::string& name) const;

 private:
  [[nodiscard]] FixNarrative narrativeFor(const std::string& name, const std::vector<std::string>& names) const;

  const BuilderRegistry& registry_;
};

}  // namespace tovik::analysis
