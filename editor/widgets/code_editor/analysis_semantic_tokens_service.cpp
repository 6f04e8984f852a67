#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"

#include "analysis/highlighting/semantic_tokens_provider.h"

namespace tovik::editor {
namespace {

SemanticTokenType editorTokenType(analysis::SemanticTokenType type) {
  switch (type) {
    case analysis::SemanticTokenType::element: return SemanticTokenType::element;
    case analysis::SemanticTokenType::parameter: return SemanticTokenType::parameter;
    case analysis::SemanticTokenType::variable: return SemanticTokenType::variable;
    case analysis::SemanticTokenType::macro: return SemanticTokenType::macro;
    case analysis::SemanticTokenType::string: return SemanticTokenType::string;
    case analysis::SemanticTokenType::number: return SemanticTokenType::number;
    case analysis::SemanticTokenType::keyword: return SemanticTokenType::keyword;
    case analysis::SemanticTokenType::operator_: return SemanticTokenType::operator_;
    case analysis::SemanticTokenType::comment: return SemanticTokenType::comment;
    case analysis::SemanticTokenType::expression: return SemanticTokenType::expression;
  }
  return SemanticTokenType::element;
}

SemanticTokenLocation editorTokenLocation(const analysis::SourceLocation& location) {
  return {static_cast<int>(location.line), static_cast<int>(location.column)};
}

}  // namespace

std::vector<SemanticToken> AnalysisSemanticTokensService::getTokens(const analysis::AnalysisResult& result,
                                                                    std::string_view text) const {
  std::vector<SemanticToken> tokens;
  for (const analysis::SemanticToken& token : analysis::SemanticTokensProvider().getTokens(result, text)) {
    tokens.push_back({editorTokenLocation(token.range.start), editorTokenLocation(token.range.end),
                      editorTokenType(token.type)});
  }
  return tokens;
}

SemanticTokenType AnalysisSemanticTokensService::classifyName(std::string_view name) const {
  return editorTokenType(analysis::SemanticTokensProvider::classifyName(name));
}

}  // namespace tovik::editor
