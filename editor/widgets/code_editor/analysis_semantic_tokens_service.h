/*
 * Declares the token service that is backed by the analysis library. It adds no fields, so the
 * result, line or name to work on comes in with each call.
 */
#pragma once

// The highlighter's tokens from the language services of `analysis/`.

#include "editor/widgets/code_editor/semantic_tokens_service.h"

namespace tovik::editor {

class AnalysisSemanticTokensService final : public SemanticTokensService {
 public:
  std::vector<SemanticToken> getTokens(const analysis::AnalysisResult& result, std::string_view text) const override;
  SemanticTokenType classifyName(std::string_view name) const override;
  // Belongs with the getLineTokens override below; change the two together.
  bool givesLineTokens() const override { return true; }
  std::unique_ptr<const ElementTokenLines> getElementTokenLines(
      std::shared_ptr<const analysis::AnalysisResult> result) const override;
  std::vector<SemanticToken> getLineTokens(std::string_view line, int lineIndex,
                                           std::optional<int> from) const override;
};

}  // namespace tovik::editor
