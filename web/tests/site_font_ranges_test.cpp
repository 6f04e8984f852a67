/*
 * Checks how fonts are divided by Unicode range and how a style sheet is rewritten to use the
 * divided files. Each named range prints as the text of a unicode-range, and chunkNamed finds the
 * name again from that text. withCutTextFonts and preloadWithChunks use the chunk tables to
 * replace the address of a whole font with those of its chunks.
 */
#include <gtest/gtest.h>

#include "web/site/web_font_range.h"

namespace tovik::web {
namespace {

// Returns a reference into the list of ranges, and throws for an unknown name so that a misspelt
// one fails the test.
const WebFontRange& named(const std::string& name) {
  for (const auto& range : webFontRanges()) {
    if (range.name == name) return range;
  }
  throw std::out_of_range(name);
}

bool holds(const WebFontRange& range, char32_t codePoint) {
  // Both ends belong to a range, as they do in CSS.
  for (const auto& [first, last] : range.ranges) {
    if (codePoint >= first && codePoint <= last) return true;
  }
  return false;
}

TEST(SiteFontRanges, TextsAndTheRestRange) {
  EXPECT_EQ(named("greek").css(), "U+0370-03FF");
  EXPECT_EQ(named("cyrillic").css(), "U+0301, U+0400-045F, U+0490-0491, U+04B0-04B1, U+2116");
  EXPECT_EQ(chunkNamed("U+0301, U+0400-045F, U+0490-0491, U+04B0-04B1, U+2116"), "cyrillic");
  // The text is compared character by character: one space missing after the first comma is enough
  // to find no name.
  EXPECT_EQ(chunkNamed("U+0301,U+0400-045F, U+0490-0491, U+04B0-04B1, U+2116"), std::nullopt);
  const WebFontRange& rest = named("rest");
  EXPECT_EQ(rest.ranges.size(), 27u);
  EXPECT_EQ(
      rest.css(),
      "U+02CD, U+02D8-02D9, U+02DB, U+0300, U+0302-0303, U+0305-0307, U+0309-0328, U+032A-036F, U+0530-1C7F, "
      "U+1C89-1CFF, U+1DC0-1DFF, U+1EA0-1EF1, U+2070-2073, U+2075-209F, U+20C1-2112, U+2114-2115, "
      "U+2117-2121, "
      "U+2123-218F, U+27C0-2C5F, U+2C80-2DDF, U+2E00-A63F, U+A6A0-A71F, U+A800-D7FF, U+E000-FE2D, "
      "U+FE30-FEFE, "
      "U+FF00-FFFC, U+FFFE-10FFFF");
  EXPECT_FALSE(holds(rest, 0x41));
  EXPECT_TRUE(holds(rest, 0x530));
  EXPECT_TRUE(holds(rest, 0x10FFFF));
  // Surrogates are not characters, so the list stops at U+D7FF and goes on at U+E000.
  for (char32_t surrogate : {0xD800u, 0xDBFFu, 0xDFFFu}) EXPECT_FALSE(holds(rest, surrogate));
}

TEST(SiteFontRanges, ChunksReplaceOrDropTextFontRules) {
  const std::string latin =
      "@font-face { font-family: 'Inter'; src: url('/data/fonts/Inter.ttf'); unicode-range: " +
      named("latin").css() + "; }\n";
  const std::string cyrillic =
      "@font-face { font-family: 'Inter'; src: url('/data/fonts/Inter.ttf'); unicode-range: " +
      named("cyrillic").css() + "; }\n";
  const std::string sheet = latin + cyrillic + "body { margin: 0 }\n";
  // Without chunks the sheet must come back unchanged.
  EXPECT_EQ(withCutTextFonts(sheet, {}), sheet);
  EXPECT_EQ(preloadWithChunks({"/data/fonts/Inter.ttf"}, {}),
            std::vector<std::string>{"/data/fonts/Inter.ttf"});

  FontChunkTables tables;
  tables.chunks["/data/fonts/Inter.ttf"]["latin"] = "/_fonts/Inter.latin.woff2";
  // This key has no leading slash and ends in the chunk's name, unlike the key above. Its range
  // replaces the one in the rule.
  tables.chunkRanges["data/fonts/Inter.ttf #latin"] = "U+0000-00FF";
  // The font has a latin chunk but no cyrillic one, so the first rule gets the new address and the
  // second is dropped. The body rule passes through.
  EXPECT_EQ(withCutTextFonts(sheet, tables),
            "@font-face { font-family: 'Inter'; src: url('/_fonts/Inter.latin.woff2'); unicode-range: "
            "U+0000-00FF; }\n"
            "body { margin: 0 }\n");
  // A font without chunks keeps its place in the preload list.
  EXPECT_EQ(preloadWithChunks({"/data/fonts/Inter.ttf", "/other.ttf"}, tables),
            (std::vector<std::string>{"/_fonts/Inter.latin.woff2", "/other.ttf"}));
}

TEST(SiteFontRanges, ALongRuleIsScannedWithoutRecursion) {
  // Project text reaches the style sheet; a long rule once overflowed a recursive pattern engine.
  const std::string filler(400000, 'x');
  // The filler sits between the start of the rule and its address, so the scan has to cross all
  // 400000 characters to find what it replaces.
  const std::string rule = "@font-face { font-family: '" + filler +
                           "'; src: url('/data/fonts/Inter.ttf'); unicode-range: " + named("latin").css() +
                           "; }\n";
  FontChunkTables tables;
  tables.chunks["/data/fonts/Inter.ttf"]["latin"] = "/_fonts/Inter.latin.woff2";
  // No chunk range is given this time, so the rule keeps its own; the text after it must survive
  // as well.
  EXPECT_EQ(withCutTextFonts(rule + "p{}", tables),
            "@font-face { font-family: '" + filler +
                "'; src: url('/_fonts/Inter.latin.woff2'); unicode-range: " + named("latin").css() +
                "; }\np{}");
  // A rule without a closing brace is left as it is.
  EXPECT_EQ(withCutTextFonts("@font-face { src: url('/data/fonts/Inter.ttf')", tables),
            "@font-face { src: url('/data/fonts/Inter.ttf')");
}

}  // namespace
}  // namespace tovik::web
