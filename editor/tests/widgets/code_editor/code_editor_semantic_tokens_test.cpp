#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"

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
  EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(), [](const SemanticToken& token) {
    return token.type == SemanticTokenType::string && token.start.line == 1;
  }));
}

// What the whole-document tokens colour on one line: the highlighter's rule, applied to them.
class CodeEditorWholeTextTokens final : public SemanticTokensService {
 public:
  std::vector<SemanticToken> getTokens(const analysis::AnalysisResult& result,
                                       std::string_view text) const override {
    return AnalysisSemanticTokensService().getTokens(result, text);
  }
  SemanticTokenType classifyName(std::string_view name) const override {
    return AnalysisSemanticTokensService().classifyName(name);
  }
};

TEST(CodeEditorSemanticTokens, LinesColouredOneAtATimeMatchTheWholeTextAlsoAfterAnEdit) {
  // Element names, parameters, strings, templates, expressions, comments and lines the analysis
  // has not seen yet (typed after it ran) take the same colours either way.
  const std::string analysed =
      "Column gap: 8\n"
      "  Text \"hi\" size: 14 // a note\n"
      "  @Card title: $\"Count ${count + 1}\"\n"
      "\n"
      "  Row align: center items: [1, 2]\n"
      "    Button label: {count > 0 ? \"Reset\" : \"Idle\"} \u00e9t\u00e9: 0.5\n";
  const auto result =
      std::make_shared<const analysis::AnalysisResult>(analysis::TovikDocumentAnalyzer().analyze(analysed));
  const std::string edited = analysed + "  Text \"typed\" weight: bold\n";
  const LineList lines = LineList::fromText(edited);
  quillon::TextStyle base;
  SyntaxHighlighter byLine(std::make_shared<AnalysisSemanticTokensService>());
  SyntaxHighlighter whole(std::make_shared<CodeEditorWholeTextTokens>());
  byLine.updateContent(edited);
  whole.updateContent(edited);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i);
    EXPECT_EQ(byLine.highlightLine(std::string(lines.at(i)), line, result, base),
              whole.highlightLine(std::string(lines.at(i)), line, result, base))
        << lines.at(i);
  }
  // The element names are asked for once per result, not once per line or per edit.
  byLine.updateContent(edited + "x");
  (void)byLine.highlightLine(std::string(lines.at(1)), 1, result, base);
  EXPECT_EQ(byLine.tokenRequests(), 1);
}

TEST(CodeEditorSemanticTokens, BareNamesAreClassifiedByTheLanguageServices) {
  const AnalysisSemanticTokensService service;
  EXPECT_EQ(service.classifyName("@Card"), SemanticTokenType::macro);
  EXPECT_EQ(service.classifyName("Column"), SemanticTokenType::element);
}

}  // namespace code_editor_semantic_tokens_test
}  // namespace tovik::editor
