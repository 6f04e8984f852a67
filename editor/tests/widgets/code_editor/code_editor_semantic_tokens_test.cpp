#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "language/elements/tovik_element.h"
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

std::shared_ptr<const analysis::AnalysisResult> analysedText(const std::string& text) {
  return std::make_shared<const analysis::AnalysisResult>(analysis::TovikDocumentAnalyzer().analyze(text));
}

// Every line of `text`, coloured a line at a time and from the whole text's tokens.
void expectLinesColouredAsWholeText(const std::shared_ptr<const analysis::AnalysisResult>& result,
                                    const std::string& text) {
  const LineList lines = LineList::fromText(text);
  quillon::TextStyle base;
  SyntaxHighlighter byLine(std::make_shared<AnalysisSemanticTokensService>());
  SyntaxHighlighter whole(std::make_shared<CodeEditorWholeTextTokens>());
  byLine.updateContent(std::make_shared<const std::string>(text));
  whole.updateContent(std::make_shared<const std::string>(text));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i);
    EXPECT_EQ(byLine.highlightLine(std::string(lines.at(i)), line, result, base),
              whole.highlightLine(std::string(lines.at(i)), line, result, base))
        << "line " << i << ": " << lines.at(i);
  }
}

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
  const auto result = analysedText(analysed);
  const std::string edited = analysed + "  Text \"typed\" weight: bold\n";
  expectLinesColouredAsWholeText(result, edited);
  // Carriage returns stay in the lines as columns; blank and comment-only lines hold no names.
  const std::string crlf =
      "Column gap: 8\r\n"
      "\r\n"
      "  // \u00e9t\u00e9 only a note\r\n"
      "  \U0001F600Text \"\u00e9\" size: 14\r\n"
      "  Row\r\n"
      "    Text \"last\"";
  expectLinesColouredAsWholeText(analysedText(crlf), crlf);

  // The element names are asked for once per result, not once per line or per edit.
  SyntaxHighlighter byLine(std::make_shared<AnalysisSemanticTokensService>());
  quillon::TextStyle base;
  byLine.updateContent(std::make_shared<const std::string>(edited));
  (void)byLine.highlightLine("Column gap: 8", 0, result, base);
  byLine.updateContent(std::make_shared<const std::string>(edited + "x"));
  (void)byLine.highlightLine("  Text \"hi\" size: 14 // a note", 1, result, base);
  EXPECT_EQ(byLine.tokenRequests(), 1);
}

TEST(CodeEditorSemanticTokens, SeveralNamesOnOneLineAndSpansOutOfOrderKeepTheirColours) {
  // The elements of an analysed document, placed again by hand: three on the first line, none on
  // the second, and the spans recorded out of document order.
  const auto parsed = analysedText("Column\n  Text \"a\"\n  @Card\n  Row\n");
  std::vector<language::TovikElement*> named;
  for (const auto& [element, range] : parsed->elements())
    if (element && element->name && *element->name != "root") named.push_back(element);
  ASSERT_EQ(named.size(), 4u);
  const std::string text = "Column Text @Card\r\n\r\nRow x\r\n";
  auto spans = std::make_shared<analysis::ElementSpans>();
  spans->addIfAbsent(*named[3], 21, 26);  // Row, line 2
  spans->addIfAbsent(*named[1], 7, 11);   // Text
  spans->addIfAbsent(*named[2], 12, 17);  // @Card
  spans->addIfAbsent(*named[0], 0, 17);   // Column
  const auto result = std::make_shared<const analysis::AnalysisResult>(spans, parsed->tree(),
                                                                        analysis::SourceMap::fromString(text));
  expectLinesColouredAsWholeText(result, text);

  SyntaxHighlighter byLine(std::make_shared<AnalysisSemanticTokensService>());
  quillon::TextStyle base;
  const std::vector<StyledRun> first = byLine.highlightLine("Column Text @Card\r", 0, result, base);
  std::vector<std::pair<std::string, std::uint32_t>> shown;
  for (const StyledRun& run : first)
    shown.emplace_back(run.text, run.style->color == base.color ? 0u : run.style->color->value);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::uint32_t>>{
                       {"Column", 0xFF569CD6u}, {" ", 0u}, {"Text", 0xFF569CD6u}, {" ", 0u},
                       {"@Card", 0xFFC586C0u}, {"\r", 0u}}));
  EXPECT_EQ(byLine.highlightLine("", 1, result, base), (std::vector<StyledRun>{{"", base}}));
  EXPECT_EQ(byLine.highlightLine("Row x", 2, result, base)[0].style->color, quillon::Color(0xFF569CD6));
}

TEST(CodeEditorSemanticTokens, BareNamesAreClassifiedByTheLanguageServices) {
  const AnalysisSemanticTokensService service;
  EXPECT_EQ(service.classifyName("@Card"), SemanticTokenType::macro);
  EXPECT_EQ(service.classifyName("Column"), SemanticTokenType::element);
}

}  // namespace code_editor_semantic_tokens_test
}  // namespace tovik::editor
