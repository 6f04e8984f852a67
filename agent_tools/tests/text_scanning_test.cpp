/*
 * Pins down how text is normalised and compared, how source is scanned for a term, and how string
 * keys and theme tokens are found. The cases build on each other: the similarity and relaxed scan
 * cases rest on the folding that the first test fixes. Scan results are flattened to "line:column
 * text" so that a whole list compares at once. Lines and columns count from 1, and columns count
 * characters, not bytes.
 */
#include <gtest/gtest.h>

#include "agent_tools/mcp/source_scanning.h"
#include "agent_tools/mcp/strings_theme_catalogs.h"
#include "agent_tools/mcp/text_matching.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace text_scanning_test {

// Punctuation and emoji go at the edges but not inside: the opening curly quote of the "quoted"
// case disappears, while the closing one is inside the text and becomes a plain double quote. The
// apostrophe in "it's" stays as it is.
TEST(TextMatchingTest, NormalisationFoldsQuotesDashesSpacesEmojiAndEdges) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" «Hello,  WORLD!» \U0001F44B ", "hello, world"},
      {"Sign\u2011in \u2014 now", "sign-in - now"},
      {"***", ""},
      {"\U0001F44D\U0001F3FD\u2764\uFE0F\u2192", ""},
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467 family", "family"},
      {"1\uFE0F\u20E3", "1"},
      {"a\u00A0b\t\nc", "a b c"},
      {"it's", "it's"},
      {"‘quoted’ text", "quoted\" text"},
      {"Éclair", "éclair"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalizeForMatch(input), expected) << input;
}

// A text has one trigram more than its UTF-16 units, so "hello" has 6 and "help" 5. They share 3,
// which gives 2 * 3 / (6 + 5) = 6/11. "Wellcome" has 9 and "Welcome" 8 with 7 shared, which gives
// 14/17.
TEST(TextMatchingTest, TrigramSimilarityIsTheDiceCoefficient) {
  EXPECT_EQ(trigramsOf("a").size(), 2u);
  EXPECT_EQ(trigramsOf("hello").size(), 6u);
  EXPECT_EQ(trigramsOf("\U00020000").size(), 3u) << "a character beyond the BMP spans two units";
  EXPECT_DOUBLE_EQ(trigramSimilarity("hello", "help"), 6.0 / 11.0);
  EXPECT_DOUBLE_EQ(trigramSimilarity("Sign in", "sign in"), 1.0);
  // Full marks despite the "!" because normalising strips it from the edge first.
  EXPECT_DOUBLE_EQ(trigramSimilarity("Hello", "hello!"), 1.0);
  EXPECT_LT(trigramSimilarity("Hello", "Hallo"), 1.0);
  EXPECT_DOUBLE_EQ(trigramSimilarity("a", "b"), 0.0);
  EXPECT_DOUBLE_EQ(trigramSimilarity("a", "a"), 1.0);
  // An emoji normalises to nothing, so even two identical ones score 0 and not 1.
  EXPECT_DOUBLE_EQ(trigramSimilarity("\U0001F600", "\U0001F600"), 0.0);
  EXPECT_DOUBLE_EQ(trigramSimilarity("Wellcome", "Welcome"), 14.0 / 17.0);
}

std::vector<std::string> hitPlaces(const std::vector<SourceHit>& hits) {
  std::vector<std::string> places;
  for (const SourceHit& hit : hits) places.push_back(std::to_string(hit.line) + ":" + std::to_string(hit.column) + " " + hit.text);
  return places;
}

TEST(SourceScanningTest, ExactScanSkipsCommentsOutsideQuotesAndKeepsTheSourceCase) {
  const std::string source =
      "Text \"Save\" // save here is commented\n"
      "Link \"http://x.org//save\" SAVE\n"
      "  // save on a commented line\n"
      "Text \"a\\\"b//save\"\n"
      "aaaa";
  EXPECT_EQ(hitPlaces(scanSource(source, "save", "f")),
            (std::vector<std::string>{"1:7 Save", "2:21 save", "2:27 SAVE", "4:13 save"}));
  // Hits do not overlap: after the one at column 1 the scan goes on at column 3, so "aaaa" holds
  // two and not three.
  EXPECT_EQ(hitPlaces(scanSource(source, "aa", "f")), (std::vector<std::string>{"5:1 aa", "5:3 aa"}));
  // The last argument limits the scan to quoted text, which drops the bare SAVE at 2:27.
  EXPECT_EQ(hitPlaces(scanSource(source, "save", "f", true)), (std::vector<std::string>{"1:7 Save", "2:21 save", "4:13 save"}));
  EXPECT_TRUE(scanSource(source, "  ", "f").empty());
  EXPECT_EQ(scanSource(source, "save", "label")[0].file, "label");
  EXPECT_EQ(scanSource(source, "save", "f")[0].lineText, "Text \"Save\" // save here is commented");
  // Offsets count from 0 here: 2 is the first slash, which is not yet commented, 3 the second
  // slash and 4 the "b".
  EXPECT_TRUE(isInComment("a //b", 4));
  EXPECT_TRUE(isInComment("a //b", 3)) << "a match on the second slash is commented";
  EXPECT_FALSE(isInComment("a //b", 2));
}

TEST(SourceScanningTest, PositionsStayExactWhereALowerCaseHasAnotherLength) {
  // "İ" lower-cases to two code points; the column and the text still point into the line as written.
  EXPECT_EQ(hitPlaces(scanSource("İİ word", "word", "f")), (std::vector<std::string>{"1:4 word"}));
  // The two letters before "Welt" that take two bytes each in UTF-8 would push a byte count to 10;
  // the character column is 8.
  EXPECT_EQ(hitPlaces(scanSource("Grüße, Welt", "WELT", "f")), (std::vector<std::string>{"1:8 Welt"}));
}

TEST(SourceScanningTest, TermsAcrossLinesAndTheRelaxedScan) {
  const std::string crlf = "one\r\nTwo\r\nthree";
  // A term written with a bare newline matches across a CRLF line end, and the hit's text comes
  // back with the bare newline.
  const std::vector<SourceHit> span = scanSource(crlf, "two\nthree", "f");
  ASSERT_EQ(span.size(), 1u);
  EXPECT_EQ(span[0].line, 2);
  EXPECT_EQ(span[0].column, 1);
  EXPECT_EQ(span[0].text, "Two\nthree");
  const std::string source = "Text “Sign in” // Sign in\n  // Sign in\nText \"sign-in\"";
  EXPECT_EQ(hitPlaces(scanSourceRelaxed(source, "\"SIGN IN\"", "f")), (std::vector<std::string>{"1:1 Text “Sign in” // Sign in"}));
  // This term normalises to nothing; it must match no line rather than all of them.
  EXPECT_TRUE(scanSourceRelaxed(source, "***", "f").empty());
}

TEST(CatalogsTest, KeyLinesThemeTokensAndKeyedUses) {
  EXPECT_EQ(keyLines("{\n  \"a\": 1, \"b\": 2,\n  \"b\": 3,\n  \"c\\\"d\": 4\n}", {"a", "b", "c\"d"}),
            (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
  // Entries under "colors" lose that prefix, and the one found there wins over the top-level
  // "primary". The map nested in colors, the brightness and the list leave no token, while
  // typography keeps its full dotted path.
  const OrderedTexts tokens = themeTokens(base::parseJson(R"({"colors": {"primary": "#111111", "nested": {"x": 1}},
      "primary": "#222222", "typography": {"body": {"size": 14}}, "mode": "dark", "brightness": "dark", "list": [1]})"));
  EXPECT_EQ(tokens, (OrderedTexts{{"primary", "#111111"}, {"typography.body.size", "14"}, {"mode", "dark"}}));
  EXPECT_EQ(hoistThemeToken("colors.primary"), "primary");
  const std::vector<StringKeyUse> uses = scanStringKeyUses("strings.t('b') $strings.a // $strings.c\n", "f");
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].name, "b");
  EXPECT_EQ(uses[1].name, "a");
  // The column points at the "$", after the 14 characters of the first use and a space.
  EXPECT_EQ(uses[1].column, 16);
  // The slashes inside the quoted url start no comment, so the read after them is still found.
  // Names keep their "colors." prefix here; hoisting is a separate step.
  const std::vector<ThemeTokenUse> reads = scanThemeTokenUses("color:$theme.colors.primary url:\"a//b\" $theme.x.y", "f");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].name, "colors.primary");
  EXPECT_EQ(reads[1].name, "x.y");
}

}  // namespace text_scanning_test
}  // namespace tovik::agent_tools
