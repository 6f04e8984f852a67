#pragma once

#include <string_view>
#include <vector>

#include "analysis/highlighting/semantic_token.h"

namespace tovik::analysis {

class AnalysisResult;

// The semantic highlighting of a document: element names placed by the analysis, then every
// line scanned from where its element names end.
class SemanticTokensProvider {
 public:
  [[nodiscard]] std::vector<SemanticToken> getTokens(const AnalysisResult& result, std::string_view text) const;

  // The colour of an element name, usable on its own for the first word of a line.
  [[nodiscard]] static SemanticTokenType classifyName(std::string_view name);
};

}  // namespace tovik::analysis
