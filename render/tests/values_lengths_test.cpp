/*
 * Follows a length from its written form to pixels. Parsing yields a number with a unit, or
 * nothing for a form that is not accepted. Resolving then needs an axis, and depending on the unit
 * also the box constraints or the window size; when the needed one is absent the result is empty,
 * not zero. The later tests cover the helpers that find out which of these a set of lengths
 * depends on.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"
#include "render/values/lengths/map_object.h"

namespace tovik::render {
namespace {

using testing::objectLine;
using U = TovikLengthUnit;

TEST(ValuesLengths, ParsesTheAcceptedForms) {
  // An empty expected value means the input must be rejected. The input is a TovikValue so that
  // text, numbers and booleans take the same path.
  struct Case {
    TovikValue input;
    std::optional<TovikLength> expected;
  };
  // Outer blanks are trimmed and a bare number means px, so " 12 " is 12px and "1e2" is 100px. A
  // blank before the unit, an upper-case unit, a leading plus, and the words inf and nan are
  // rejected.
  const Case cases[] = {
      {" 12 ", TovikLength{12, U::px}},
      {"12px", TovikLength{12, U::px}},
      {"-8px", TovikLength{-8, U::px}},
      {".5vw", TovikLength{0.5, U::vw}},
      {"50%", TovikLength{50, U::percent}},
      {7, TovikLength{7, U::px}},
      {2.5, TovikLength{2.5, U::px}},
      {"1e2", TovikLength{100, U::px}},
      {"10svh", TovikLength{10, U::svh}},
      {"3vmin", TovikLength{3, U::vmin}},
      {"4vmax", TovikLength{4, U::vmax}},
      {"5dvw", TovikLength{5, U::dvw}},
      {"12 px", std::nullopt},
      {"12PX", std::nullopt},
      {"+12px", std::nullopt},
      {"1.2.3px", std::nullopt},
      {"12em", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {true, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TovikValueParser::parseLength(c.input), c.expected) << language::tovikTextForm(c.input);
  }
}

TEST(ValuesLengths, TextFormAndEquality) {
  EXPECT_EQ((TovikLength{12, U::px}).toString(), "12.0px");
  // The text form spells the unit by name, so it differs from the written "50%".
  EXPECT_EQ((TovikLength{50, U::percent}).toString(), "50.0percent");
  EXPECT_EQ((TovikLength{50, U::percent}), (TovikLength{50, U::percent}));
  EXPECT_NE((TovikLength{50, U::px}), (TovikLength{50, U::percent}));
  EXPECT_FALSE((TovikLength{1, U::percent}).needsWindow());
  EXPECT_TRUE((TovikLength{1, U::lvh}).needsWindow());
}

TEST(ValuesLengths, ResolvesAgainstConstraintsAndWindow) {
  const quillon::Size window{800, 600};
  // The order is minimum and maximum width, then minimum and maximum height.
  const quillon::BoxConstraints bounded{0, 400, 0, 300};
  const quillon::BoxConstraints unbounded{};
  auto h = quillon::Axis::horizontal;
  auto v = quillon::Axis::vertical;
  // The smaller window side counts, here 600, although the axis is horizontal.
  EXPECT_EQ((TovikLength{100, U::vmin}).resolve(h, {}, window), 600);
  EXPECT_EQ((TovikLength{100, U::vmax}).resolve(v, {}, window), 800);
  EXPECT_EQ((TovikLength{10, U::vw}).resolve(h, {}, window), 80);
  // Viewport units ignore the axis: 10vw is 80 of 800 vertically too.
  EXPECT_EQ((TovikLength{10, U::vw}).resolve(v, {}, window), 80);
  EXPECT_EQ((TovikLength{10, U::dvh}).resolve(h, {}, window), 60);
  // Bounded constraints do not stand in for a missing window.
  EXPECT_EQ((TovikLength{10, U::vw}).resolve(h, bounded, std::nullopt), std::nullopt);
  // A percentage is taken of the maximum along the axis: half of 400 is 200, half of 300 is 150.
  EXPECT_EQ((TovikLength{50, U::percent}).resolve(h, bounded, {}), 200);
  EXPECT_EQ((TovikLength{50, U::percent}).resolve(v, bounded, {}), 150);
  // An unbounded maximum has no half, and the window is not used in its place.
  EXPECT_EQ((TovikLength{50, U::percent}).resolve(h, unbounded, window), std::nullopt);
  EXPECT_EQ((TovikLength{50, U::percent}).resolve(h, std::nullopt, window), std::nullopt);
  EXPECT_EQ((TovikLength{-3, U::px}).resolve(h, {}, {}), -3);

  TovikLengthScope empty;
  EXPECT_EQ(empty.width(std::nullopt), std::nullopt);
  EXPECT_EQ(empty.width(TovikLength{5, U::px}), 5);
  EXPECT_EQ((TovikLengthScope{window, bounded}).height(TovikLength{50, U::percent}), 150);
}

TEST(ValuesLengths, ScopeNeedFollowsTheUnits) {
  std::optional<TovikLength> pxOnly[] = {TovikLength{1, U::px}, std::nullopt};
  std::optional<TovikLength> percentAndWindow[] = {TovikLength{1, U::percent}, TovikLength{1, U::vh}};
  std::optional<TovikLength> windowOnly[] = {TovikLength{1, U::vh}, std::nullopt};
  EXPECT_EQ(tovikLengthScopeNeed(pxOnly, 2), TovikLengthScopeNeed::none);
  // When both kinds are present, the need for constraints outranks the need for the window.
  EXPECT_EQ(tovikLengthScopeNeed(percentAndWindow, 2), TovikLengthScopeNeed::constraints);
  EXPECT_EQ(tovikLengthScopeNeed(windowOnly, 2), TovikLengthScopeNeed::window);
}

TEST(ValuesLengths, MapObjectPassesOnlyPresentValues) {
  // Counts the calls, to show that an absent value never reaches the callback.
  int calls = 0;
  auto parse = [&](const TovikValue& v) {
    ++calls;
    return TovikValueParser::parseLength(v);
  };
  EXPECT_EQ(mapObject(std::optional<TovikValue>(), parse), std::nullopt);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(mapObject(std::optional<TovikValue>("4px"), parse), (TovikLength{4, U::px}));
  EXPECT_EQ(mapObject(std::optional<int>(3), [](int i) { return i * 2; }), 6);
}

TEST(ValuesLengths, InsetsListTheirNonPixelLengths) {
  // Pixel lengths are left out, whether written 4 or 3px.
  auto doc = objectLine("#padding fromLTRB 10% 4 2vw 3px");
  auto lengths = TovikValueParser::edgeInsetsLengths(doc.object("padding"));
  EXPECT_EQ(lengths, (std::vector<TovikLength>{{10, U::percent}, {2, U::vw}}));
  // An unknown kind word does not stop the named sides. The horizontal length comes first although
  // top was written first, and it is listed once for its two sides.
  auto named = objectLine("#padding whatever top:5vh horizontal:1%");
  EXPECT_EQ(TovikValueParser::edgeInsetsLengths(named.object("padding")),
            (std::vector<TovikLength>{{1, U::percent}, {5, U::vh}}));
  EXPECT_TRUE(TovikValueParser::edgeInsetsLengths(std::nullopt).empty());
}

}  // namespace
}  // namespace tovik::render
