#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"

#include "analysis/highlighting/semantic_tokens_provider.h"

namespace tovik::editor {
namespace {

SemanticTokenLocation editorTokenLocation(const analysis::SourceLocation& location) {
  return {static_cast<int>(location.line), static_cast<int>(location.column)};
}

}  // namespace

std::vector<SemanticToken> AnalysisSemanticTokensService::getTokens(const analysis::AnalysisResult& result,
                                                                    std::string_view text) const {
  std::vector<SemanticToken> tokens;
  for (const analysis::SemanticToken& token : analysis::SemanticTokensProvider().getTokens(result, text)) {
    tokens.push_back({editorTokenLocation(token.range.start), editorTokenLocation(token.range.end),
                      token.type});
  }
  return tokens;
}

std::vector<SemanticToken> AnalysisSemanticTokensService::getElementTokens(
    const analysis::AnalysisResult& result) const {
  std::vector<SemanticToken> tokens;
  for (const analysis::SemanticToken& token : analysis::SemanticTokensProvider().getElementTokens(result))
    tokens.push_back(
        {editorTokenLocation(token.range.start), editorTokenLocation(token.range.end), token.type});
  return tokens;
}

std::vector<SemanticToken> AnalysisSemanticTokensService::getLineTokens(std::string_view line, int lineIndex,
                                                                        std::optional<int> from) const {
  std::vector<analysis::SemanticToken> scanned;
  analysis::SemanticTokensProvider::scanLine(
      line, lineIndex, from ? std::optional<std::int64_t>(*from) : std::nullopt, scanned);
  std::vector<SemanticToken> tokens;
  tokens.reserve(scanned.size());
  for (const analysis::SemanticToken& token : scanned)
    tokens.push_back(
        {editorTokenLocation(token.range.start), editorTokenLocation(token.range.end), token.type});
  return tokens;
}

SemanticTokenType AnalysisSemanticTokensService::classifyName(std::string_view name) const {
  return analysis::SemanticTokensProvider::classifyName(name);
}

}  // namespace tovik::editor
