/*
 * Checks how chat Markdown handles formulas and links, using plain functions with no host or event
 * loop. Formula text passes through several stages that are tested apart: extraction leaves
 * placeholders in the Markdown, splitting finds them again, parsing turns the TeX into atoms, and
 * layout places glyphs, rules and strokes. The link tests map a character offset to an address and
 * decide which addresses may open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agent_chat/blocks/text_block_widget.h"
#include "render/builders/widgets/markdown/formula_layout.h"
#include "render/builders/widgets/markdown/formula_tex.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"
#include "render/builders/widgets/markdown/markdown_link_taps.h"

namespace tovik::agent_chat {
namespace chat_markdown_test {

using render::extractMarkdownFormulas;

// What the chat's Markdown takes as formulas and what it leaves as text.
TEST(ChatFormulaSourceTest, FormulasAreTakenOutAndMoneyCodeAndEscapesStay) {
  // The flag of each pair is true for a display formula, written with two dollars. An inline
  // formula's text must touch both of its dollars, so "$5 and $6" holds none: a space stands
  // before the second dollar. A fence of four backticks is not closed by three, so only the
  // formula after it counts. In the last case the dollar before the 6 must not pair with the one
  // inside the code span.
  const struct {
    const char* markdown;
    std::vector<std::pair<std::string, bool>> formulas;
  } cases[] = {
      {"area $\\pi r^2$ here", {{"\\pi r^2", false}}},
      {"$$x_1 + x_2$$", {{"x_1 + x_2", true}}},
      {"one\n$$\n\\frac{a}{b}\n$$\ntwo", {{"\n\\frac{a}{b}\n", true}}},
      {"It costs $5 and $6.", {}},
      {"$ x$ and $x $", {}},
      {"`$x$` is code", {}},
      {"```\n$x$\n```", {}},
      {"~~~\n$x$\n~~~\n$y$", {{"y", false}}},
      {"````\n```\n$x$\n````\n$y$", {{"y", false}}},
      {"\\$x\\$ stays", {}},
      {"$a$ then $b$", {{"a", false}, {"b", false}}},
      {"$6, `$x$` code", {}},
  };
  for (const auto& each : cases) {
    const render::MarkdownWithFormulas out = extractMarkdownFormulas(each.markdown);
    std::vector<std::pair<std::string, bool>> found;
    for (const render::MarkdownFormula& formula : out.formulas) found.emplace_back(formula.tex, formula.display);
    EXPECT_EQ(found, each.formulas) << each.markdown;
  }
  // Extraction also rewrites the text: an escaped dollar loses its backslash, while a code span
  // comes through unchanged with its dollars.
  EXPECT_EQ(extractMarkdownFormulas("\\$x\\$ stays").text, "$x$ stays");
  EXPECT_EQ(extractMarkdownFormulas("`$x$` is code").text, "`$x$` is code");
}

TEST(ChatFormulaSourceTest, APlaceholderSplitsItsRunAroundTheFormula) {
  const render::MarkdownWithFormulas out = extractMarkdownFormulas("a $x_1$ b");
  const std::vector<render::MarkdownPiece> pieces = render::splitFormulaPlaceholders(out.text);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "a ");
  // The middle piece carries an index into out.formulas, here 0 for the first formula. The spaces
  // around the formula stay with the neighbouring texts.
  EXPECT_EQ(pieces[1].formula, 0);
  EXPECT_EQ(pieces[2].text, " b");
  EXPECT_EQ(out.text.find('_'), std::string::npos) << "the formula's underscore marks no italics";
}

// Every glyph measured as half an em wide, so the shapes can be compared.
render::FormulaBox laid(const std::string& tex, bool display = false) {
  // The em is 20, so a one-byte character is 10 wide. The width counts bytes and not characters,
  // so a symbol of three UTF-8 bytes measures 30.
  return render::layoutFormula(render::parseTexFormula(tex), 20, display,
                               [](const std::string& text, render::FormulaFace, double size) {
                                 return 0.5 * size * static_cast<double>(text.size());
                               });
}

TEST(ChatFormulaLayoutTest, ScriptsFractionsAndRootsTakeTheirPlaces) {
  // Positions are relative to the formula's baseline at 0 and grow downwards, so a negative
  // baseline lies above the line.
  const render::FormulaBox plain = laid("x");
  const render::FormulaBox squared = laid("x^2");
  ASSERT_EQ(squared.glyphs.size(), 2u);
  EXPECT_LT(squared.glyphs[1].baseline, 0) << "the exponent stands above the baseline";
  EXPECT_LT(squared.glyphs[1].size, squared.glyphs[0].size) << "and smaller";
  EXPECT_GT(laid("x_i").glyphs[1].baseline, 0) << "a subscript stands below it";

  const render::FormulaBox half = laid("\\frac{1}{2}");
  ASSERT_EQ(half.rules.size(), 1u) << "the fraction's line";
  EXPECT_LT(half.glyphs[0].baseline, half.rules[0].y) << "the numerator above the line";
  EXPECT_GT(half.glyphs[1].baseline, half.rules[0].y) << "the denominator below it";
  EXPECT_GT(half.ascent + half.descent, plain.ascent + plain.descent);
  // The same fraction is laid out inline and as display; the digits of the inline one are smaller.
  EXPECT_GT(laid("\\frac{1}{2}", true).glyphs[0].size, half.glyphs[0].size) << "a display fraction is larger";

  const render::FormulaBox root = laid("\\sqrt{x}");
  EXPECT_EQ(root.strokes.size(), 1u);
  EXPECT_EQ(root.rules.size(), 1u);
  EXPECT_GT(root.width, plain.width);

  const render::FormulaBox sum = laid("\\sum_{i=1}^{n} i", true);
  // Both extremes start at the main baseline. With an em of 20, the upper limit must lie more than
  // one em above it and the lower limit more than half an em below.
  double top = 0, bottom = 0;
  for (const render::FormulaGlyph& glyph : sum.glyphs) {
    top = std::min(top, glyph.baseline);
    bottom = std::max(bottom, glyph.baseline);
  }
  EXPECT_LT(top, -20) << "the upper limit above the sum sign";
  EXPECT_GT(bottom, 10) << "the lower limit under it";
}

TEST(ChatFormulaParseTest, KnownCommandsBecomeTheirGlyphsAndUnknownOnesKeepTheirNames) {
  const render::FormulaList atoms = render::parseTexFormula("\\alpha \\le \\mathbb{R} \\foo");
  // The spaces between the commands produce no atoms, and \mathbb with its argument becomes a
  // single one, which gives four in all.
  ASSERT_EQ(atoms.size(), 4u);
  EXPECT_EQ(atoms[0].text, "α");
  EXPECT_EQ(atoms[1].atomClass, render::FormulaClass::rel);
  EXPECT_EQ(atoms[2].text, "ℝ");
  EXPECT_EQ(atoms[3].text, "\\foo");
  EXPECT_TRUE(render::parseTexFormula("").empty());
  // Unfinished input still parses: the three nested groups end with the text, and the outermost
  // counts as one atom.
  EXPECT_EQ(render::parseTexFormula("{{{").size(), 1u) << "unclosed groups end with the text";
}

TEST(ChatLinkTest, ATapOnALinksCharactersGivesItsAddress) {
  std::vector<render::MarkdownLinkText::Run> runs(3);
  runs[0].span.text = "See ";
  runs[1].span.text = "the guide";
  runs[1].href = "https://example.org/guide";
  runs[2].span.text = " now";
  // The runs are counted as one text: "See " covers offsets 0 to 3, "the guide" 4 to 12 and " now"
  // 13 to 16. Offsets 4 and 12 are thus the first and last characters of the link, and an offset
  // past the end gives an empty address, as plain text does.
  EXPECT_EQ(render::markdownLinkAt(runs, 0), "");
  EXPECT_EQ(render::markdownLinkAt(runs, 4), "https://example.org/guide");
  EXPECT_EQ(render::markdownLinkAt(runs, 12), "https://example.org/guide");
  EXPECT_EQ(render::markdownLinkAt(runs, 13), "");
  EXPECT_EQ(render::markdownLinkAt(runs, 99), "");
}

TEST(ChatLinkTest, OnlyWebAddressesOpen) {
  EXPECT_TRUE(chatLinkOpens("https://example.org"));
  EXPECT_TRUE(chatLinkOpens("http://127.0.0.1:8080/x"));
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://host", "HTTPS://x", ""})
    EXPECT_FALSE(chatLinkOpens(refused)) << refused;
}

}  // namespace chat_markdown_test
}  // namespace tovik::agent_chat
