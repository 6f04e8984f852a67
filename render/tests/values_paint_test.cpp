/*
 * Pins the values used for painting: stroke and image words, rectangles, colour filters, request
 * headers and text outlines. Keywords choose a form, and an unknown one falls back to a fixed
 * value that the tests spell out. The outline checks cover two steps that work together:
 * outlinePaint decides whether there is a stroke, and textOutlineStyle derives a second style from
 * an already parsed one.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using quillon::Color;
using quillon::Rect;
using testing::objectLine;
using testing::ValuesDocument;
using P = TovikValueParser;

TEST(ValuesPaint, WordTables) {
  EXPECT_EQ(P::parseImageRepeat("repeatY"), quillon::ImageRepeat::repeatY);
  EXPECT_EQ(P::parseImageRepeat("tile"), quillon::ImageRepeat::noRepeat);
  EXPECT_EQ(P::parseFilterQuality("high"), quillon::FilterQuality::high);
  EXPECT_EQ(P::parseFilterQuality("best"), quillon::FilterQuality::medium);
  EXPECT_EQ(P::parseStrokeCap("square"), quillon::StrokeCap::square);
  // Case matters, so "Round" ends up as butt, the fallback for unknown words.
  EXPECT_EQ(P::parseStrokeCap("Round"), quillon::StrokeCap::butt);
  EXPECT_EQ(P::parseStrokeJoin("bevel"), quillon::StrokeJoin::bevel);
  EXPECT_EQ(P::parseStrokeJoin("sharp"), quillon::StrokeJoin::miter);
}

TEST(ValuesPaint, Rectangles) {
  struct Case {
    const char* body;
    Rect expected;
  };
  // Forms are compared by their edges: a left of 1 plus a width of 3 gives a right edge of 4.
  // Without a centre, fromCenter lies around the origin. The two points may come in any corner
  // order, since (5,1) and (1,4) give 1, 1, 5, 4. An unknown form gives a huge rectangle, not an
  // empty one.
  const Case cases[] = {
      {"  #r fromLTRB 1 2 3 4\n", Rect::fromLTRB(1, 2, 3, 4)},
      {"  #r fromLTWH 1 2 3 4\n", Rect::fromLTRB(1, 2, 4, 6)},
      {"  #r fromCircle radius:5\n    #center x:10 y:10\n", Rect::fromLTRB(5, 5, 15, 15)},
      {"  #r fromCenter width:4 height:2\n", Rect::fromLTRB(-2, -1, 2, 1)},
      {"  #r fromPoints\n    :# x:5 y:1\n    :# x:1 y:4\n", Rect::fromLTRB(1, 1, 5, 4)},
      {"  #r zero\n", Rect::zero()},
      {"  #r square 3\n", Rect::fromLTRB(-1e9, -1e9, 1e9, 1e9)},
  };
  for (const Case& c : cases) {
    ValuesDocument doc(c.body);
    EXPECT_EQ(P::parseRect(doc.object("r")), c.expected) << c.body;
  }
}

TEST(ValuesPaint, ColourFilters) {
  // Opaque red with src is the result both for a missing and for an unknown filter kind.
  const Color red(0xFFF44336);
  EXPECT_EQ(P::parseColorFilter(objectLine("#f").object("f")),
            quillon::ColorFilter::mode(red, quillon::BlendMode::src));
  EXPECT_EQ(P::parseColorFilter(objectLine("#f sepia").object("f")),
            quillon::ColorFilter::mode(red, quillon::BlendMode::src));
  EXPECT_EQ(P::parseColorFilter(objectLine("#f mode color:#FF00FF00 blendMode:modulate").object("f")),
            quillon::ColorFilter::mode(Color(0xFF00FF00), quillon::BlendMode::modulate));
  EXPECT_EQ(P::parseColorFilter(objectLine("#f saturation 0.5").object("f")),
            quillon::ColorFilter::saturate(0.5));
  // A missing amount counts as 0.
  EXPECT_EQ(P::parseColorFilter(objectLine("#f saturation").object("f")), quillon::ColorFilter::saturate(0));
  EXPECT_EQ(P::parseColorFilter(objectLine("#f srgbToLinearGamma").object("f")),
            quillon::ColorFilter::srgbToLinearGamma());
  // Twenty numbers form four rows of five.
  ValuesDocument matrix("  #f matrix\n    #matrix 1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0\n");
  auto m = P::parseColorFilter(matrix.object("f"));
  EXPECT_EQ(m.kind, quillon::ColorFilterKind::matrix);
  EXPECT_EQ(m.matrix.size(), 20u);
  // A missing nested list leaves the matrix empty; no identity is filled in, so code that reads it
  // cannot count on 20 entries.
  EXPECT_EQ(P::parseColorFilter(objectLine("#f matrix").object("f")).matrix.size(), 0u);
}

TEST(ValuesPaint, HeadersAndOutlines) {
  // The leading bare word is no header. Written order is kept and the number 3 becomes text.
  auto headers = P::parseHeaders(objectLine("#h ignored Authorization:\"Bearer x\" X-Count:3").object("h"));
  EXPECT_EQ(headers, (std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer x"},
                                                                       {"X-Count", "3"}}));
  using W = P::OutlineWhen;
  EXPECT_EQ(P::outlinePaint(std::nullopt, {}, {}, W::always), std::nullopt);
  // A zero width means no outline, just like an absent one.
  EXPECT_EQ(P::outlinePaint(0.0, {}, {}, W::always), std::nullopt);
  // The fill is opaque green, so it is not hidden and this mode gives no stroke.
  EXPECT_EQ(P::outlinePaint(2.0, {}, Color(0xFF00FF00), W::onlyWhenFillHidden), std::nullopt);
  // Without a stroke colour, the stroke takes the fill colour.
  EXPECT_EQ(P::outlinePaint(2.0, {}, Color(0xFF00FF00), W::always),
            quillon::Paint::stroke(Color(0xFF00FF00), 2));

  // Filled text with an outline needs two styles: the outline style has a stroke and no colour,
  // while the parsed style keeps its green fill.
  auto doc = objectLine("#style strokeWidth:2 color:#FF00FF00 strokeColor:#FF000000");
  auto parsed = P::parseTextStyle(doc.object("style"));
  auto outline = P::textOutlineStyle(doc.object("style"), parsed);
  ASSERT_TRUE(outline.has_value());
  EXPECT_EQ(outline->style.foreground, quillon::Paint::stroke(quillon::colors::black, 2));
  EXPECT_EQ(outline->style.color, std::nullopt);
  EXPECT_EQ(parsed.style.color, Color(0xFF00FF00));

  // Without a fill, the parsed style already carries the stroke itself, so there is no second
  // style.
  auto hidden = objectLine("#style strokeWidth:2");
  EXPECT_EQ(P::textOutlineStyle(hidden.object("style"), P::parseTextStyle(hidden.object("style"))),
            std::nullopt);
}

}  // namespace
}  // namespace tovik::render
