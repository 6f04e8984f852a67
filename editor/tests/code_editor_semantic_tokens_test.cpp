/*
 * Feeds a small document through the analyzer, passes the result to the semantic tokens service,
 * and checks the kinds given to elements, strings and bare names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"

namespace tovik::editor {
namespace code_editor_semantic_tokens_test {

bool hasToken(const std::vector<SemanticToken>& tokens, SemanticToken wanted) {
  return std::find(tokens.begin(), tokens.end(), wanted) != tokens.end();
}

TEST(CodeEditorSemanticTokens, TheLanguageServicesColourAnAnalysedDocument) {
  const std::string text = "Column\n  Text \"hi\"\n";
  const analysis::AnalysisResult result = analysis::TovikDocumentAnalyzer().analyze(text);
  const std::vector<SemanticToken> tokens = AnalysisSemanticTokensService().getTokens(result, text);
  EXPECT_TRUE(hasToken(tokens, {{0, 0}, {0, 6}, SemanticTokenType::element}));
  EXPECT_TRUE(hasToken(tokens, {{1, 2}, {1, 6}, SemanticTokenType::element}));
  // Only kind and line are checked, which leaves open whether the token includes the quotes.
  EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(), [](const SemanticToken& token) {
    return token.type == SemanticTokenType::string && token.start.line == 1;
  }));
}

TEST(CodeEditorSemanticTokens, BareNamesAreClassifiedByTheLanguageServices) {
  const AnalysisSemanticTokensService service;
  EXPECT_EQ(service.classifyName("@Card"), SemanticTokenType::macro);
  EXPECT_EQ(service.classifyName("Column"), SemanticTokenType::element);
}

}  // namespace code_editor_semantic_tokens_test
}  // namespace tovik::editor
