// Semantic tokens: element names from the analysis, the rest from the line scanner.

#include <gtest/gtest.h>

#include "analysis/highlighting/semantic_tokens_provider.h"
#include "analysis/parser/analyzing_parser.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

namespace semantic_tokens_test {

// Each token as "line:start-end type".
std::vector<std::string> tokensOf(const std::string& text) {
  std::vector<std::string> out;
  // The text is passed to the parser and again to the provider, because the line scanner works on
  // the raw text and not on the tree.
  for (const SemanticToken& token : SemanticTokensProvider().getTokens(AnalyzingParser::parse(text), text)) {
    out.push_back(std::to_string(token.range.start.line) + ":" + std::to_string(token.range.start.column) + "-" +
                  std::to_string(token.range.end.column) + " " + semanticTokenTypeName(token.type));
  }
  return out;
}

using Tokens = std::vector<std::string>;

}  // namespace semantic_tokens_test

using semantic_tokens_test::Tokens;
using semantic_tokens_test::tokensOf;

// Both element tokens precede the scanner's tokens, even though the second element is on a later
// line. A parameter token leaves out its colon: `size` takes 7 to 11 and the number starts at 13.
TEST(SemanticTokensTest, ElementsFirstThenTheScannerLineByLine) {
  EXPECT_EQ(tokensOf("Text \"hello world\""), (Tokens{"0:0-4 element", "0:5-18 string"}));
  EXPECT_EQ(tokensOf("Column\n  Text size: 12 bold: true"),
            (Tokens{"0:0-6 element", "1:2-6 element", "1:7-11 parameter", "1:13-15 number", "1:16-20 parameter",
                    "1:22-26 keyword"}));
}

// The first character of a value decides its token type, and a value that fits no type gets no
// token at all, as with `-x` or the trailing `x`.
TEST(SemanticTokensTest, ValuesByTheirFirstCharacter) {
  struct Case {
    const char* line;
    Tokens expected;
  };
  // Nested braces belong to one expression, so `{a + {b}}` runs from 8 to 17, and an unclosed one
  // runs to the end of the line. Three digits after `#` make a number token, two do not. Quotes
  // inside `${...}` do not end the surrounding string, and `//` inside quotes starts no comment. A
  // backslash does not keep a string open: the token in the escaped case ends at 10, just after
  // the quote that follows it.
  const Case cases[] = {
      {"Text v: {a + {b}}", {"0:0-4 element", "0:5-6 parameter", "0:8-17 expression"}},
      {"Text c: #abc", {"0:0-4 element", "0:5-6 parameter", "0:8-12 number"}},
      {"Text c: #ab", {"0:0-4 element", "0:5-6 parameter"}},
      {"Text n: -3 m: -x", {"0:0-4 element", "0:5-6 parameter", "0:8-10 number", "0:11-12 parameter"}},
      {"Text \"a \\\" b\" x", {"0:0-4 element", "0:5-10 string"}},
      {"Text $\"a ${\"q\"} b\"", {"0:0-4 element", "0:5-18 string"}},
      {"Text \"a // b\" // tail", {"0:0-4 element", "0:5-13 string", "0:14-21 comment"}},
      {"Text v: {open", {"0:0-4 element", "0:5-6 parameter", "0:8-13 expression"}},
      {"Text $Card $item $", {"0:0-4 element", "0:5-10 macro", "0:11-16 variable"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokensOf(c.line), c.expected) << c.line;
}

TEST(SemanticTokensTest, CommentLinesAndCarriageReturns) {
  EXPECT_EQ(tokensOf("  // note"), (Tokens{"0:2-9 comment"}));
  // Before a carriage return `true` gets no keyword token, although it does at the end of a plain
  // line.
  EXPECT_EQ(tokensOf("Text bold: true\r\n"), (Tokens{"0:0-4 element", "0:5-9 parameter"}));
}

// The case of the letter after `$` decides: upper case is a macro, lower case a variable. A lone
// `$` is classified as a variable here, while the scanner gives it no token in the table above.
TEST(SemanticTokensTest, ClassifiesElementNames) {
  EXPECT_EQ(SemanticTokensProvider::classifyName("$Card"), SemanticTokenType::macro);
  EXPECT_EQ(SemanticTokensProvider::classifyName("$item"), SemanticTokenType::variable);
  EXPECT_EQ(SemanticTokensProvider::classifyName("$"), SemanticTokenType::variable);
  EXPECT_EQ(SemanticTokensProvider::classifyName("#decoration"), SemanticTokenType::operator_);
  EXPECT_EQ(SemanticTokensProvider::classifyName(":#"), SemanticTokenType::operator_);
  EXPECT_EQ(SemanticTokensProvider::classifyName("import"), SemanticTokenType::keyword);
  EXPECT_EQ(SemanticTokensProvider::classifyName("@Card"), SemanticTokenType::macro);
  EXPECT_EQ(SemanticTokensProvider::classifyName("Text"), SemanticTokenType::element);
  // This form carries the type's name in front, unlike the short `operator_` written into the
  // JSON.
  EXPECT_EQ(toString(SemanticTokenType::operator_), "SemanticTokenType.operator_");
}

// Comparing the compact string also fixes the order of the keys, which a comparison of parsed
// values might let slip. `#decoration` includes its `#` and so spans 2 to 13.
TEST(SemanticTokensTest, JsonForm) {
  const std::string text = "Container\n  #decoration radius: 2";
  base::Json list = base::Json::array();
  for (const SemanticToken& token : SemanticTokensProvider().getTokens(AnalyzingParser::parse(text), text)) {
    list.push_back(token.toJson());
  }
  EXPECT_EQ(base::writeCompactJson(list),
            R"([{"range":{"start":{"line":0,"column":0},"end":{"line":0,"column":9}},"type":"element"},)"
            R"({"range":{"start":{"line":1,"column":2},"end":{"line":1,"column":13}},"type":"operator_"},)"
            R"({"range":{"start":{"line":1,"column":14},"end":{"line":1,"column":20}},"type":"parameter"},)"
            R"({"range":{"start":{"line":1,"column":22},"end":{"line":1,"column":23}},"type":"number"}])");
}

}  // namespace
}  // namespace tovik::analysis
