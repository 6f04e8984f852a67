/*
 * Checks how document values become colours, colour lists and colour schemes. A single value is
 * read either strictly by tryParseColor, which answers with an empty optional, or leniently by
 * parseColor, which falls back to black. Schemes are built in two layers: the brightness picks a
 * baseline, then entries in the document overwrite single roles. Reading a role back also has two
 * forms, `role` for what is set and `resolved` for what is set or derived from a related role. A
 * report callback attached to the object hears about unreadable entries during parsing.
 */
#include <gtest/gtest.h>

#include "render/tests/values_test_support.h"

namespace tovik::render {
namespace {

using quillon::Color;
using testing::objectLine;
using testing::ValuesDocument;

TEST(ValuesColors, ReadsEveryAcceptedForm) {
  struct Case {
    TovikValue input;
    std::optional<std::uint32_t> expected;
  };
  // The leading # decides how a missing alpha is filled: #FF0000 becomes 0xFFFF0000, while FF0000
  // and 0x2196F3 keep alpha 00. Text without # is still hexadecimal, so "255" gives 0x255 and not
  // 0xFF, and spaces around it are accepted, which the # form refuses. Integers keep their low 32
  // bits: 0x1FFFF0000 gives 0xFFFF0000 and -1 gives 0xFFFFFFFF.
  const Case cases[] = {
      {"#FF0000", 0xFFFF0000},
      {"#ff0000", 0xFFFF0000},
      {"#80FF0000", 0x80FF0000},
      {"#F00", std::nullopt},
      {"#FF0000 ", std::nullopt},
      {"#GGGGGG", std::nullopt},
      {"#", std::nullopt},
      {"#0xFF0000", std::nullopt},
      {"0x2196F3", 0x002196F3},
      {"0XFF2196F3", 0xFF2196F3},
      {"0x", std::nullopt},
      {"0xZZ", std::nullopt},
      {"FF0000", 0x00FF0000},
      {"80FF0000", 0x80FF0000},
      {" 80FF0000 ", 0x80FF0000},
      {"cafe", 0x0000CAFE},
      {"255", 0x00000255},
      {"red", std::nullopt},
      {"", std::nullopt},
      {std::int64_t(4294901760), 0xFFFF0000},
      {std::int64_t(0x1FFFF0000), 0xFFFF0000},
      {-1, 0xFFFFFFFF},
      {1.5, std::nullopt},
      {true, std::nullopt},
      {TovikValue(), std::nullopt},
  };
  for (const Case& c : cases) {
    auto color = TovikValueParser::tryParseColor(c.input);
    // A mismatch must end the test here, because the loop body would otherwise dereference an
    // empty c.expected.
    ASSERT_EQ(color.has_value(), c.expected.has_value()) << language::tovikTextForm(c.input);
    if (color) {
      EXPECT_EQ(color->value, *c.expected) << language::tovikTextForm(c.input);
    }
  }
  // The lenient form hides the failure: a word, a fraction and a boolean come out as black, so a
  // caller that must tell black from unreadable needs tryParseColor.
  EXPECT_EQ(TovikValueParser::parseColor(TovikValue("red")), quillon::colors::black);
  EXPECT_EQ(TovikValueParser::parseColor(TovikValue(1.5)), quillon::colors::black);
  EXPECT_EQ(TovikValueParser::parseColor(TovikValue(true)), quillon::colors::black);
  EXPECT_EQ(TovikValueParser::parseColor(TovikValue(0xFF00FF00)), Color(0xFF00FF00));
}

TEST(ValuesColors, ColourListsKeepOnePlacePerValue) {
  auto doc = objectLine("#colors #FF0000 #00FF00 name:#0000FF");
  // Positional values alone make up the list; the named entry adds no third colour.
  EXPECT_EQ(TovikValueParser::parseColorsList(doc.object("colors")),
            (std::vector<Color>{Color(0xFFFF0000), Color(0xFF00FF00)}));

  std::vector<std::string> reported;
  TovikValueReportFunction report = [&](const std::string&, const std::string& expected, const TovikValue&) {
    reported.push_back(expected);
  };
  auto bad = objectLine("#colors red #00FF00");
  // An unreadable entry becomes transparent instead of being dropped, so #00FF00 keeps index 1.
  // This differs from parseColor, whose fallback is black.
  EXPECT_EQ(TovikValueParser::parseColorsList(bad.object("colors", &report)),
            (std::vector<Color>{quillon::colors::transparent, Color(0xFF00FF00)}));
  EXPECT_EQ(reported, std::vector<std::string>{"Color"});
}

TEST(ValuesColors, SchemesStartFromTheBaselineOfTheirBrightness) {
  using R = TovikColorRole;
  auto plain = objectLine("#colorScheme");
  EXPECT_EQ(TovikValueParser::parseColorScheme(plain.object("colorScheme")),
            TovikColorScheme::baseline(TovikBrightness::light));
  auto dark = objectLine("#colorScheme brightness:dark");
  auto darkScheme = TovikValueParser::parseColorScheme(dark.object("colorScheme"));
  EXPECT_EQ(darkScheme, TovikColorScheme::baseline(TovikBrightness::dark));
  EXPECT_EQ(darkScheme.role(R::primary), Color(0xFFBB86FC));
  EXPECT_EQ(darkScheme.role(R::surface), Color(0xFF121212));
  EXPECT_EQ(darkScheme.role(R::onPrimary), quillon::colors::black);
  // `role` shows an unset role as empty; a derived value comes from `resolved` instead.
  EXPECT_EQ(darkScheme.role(R::tertiary), std::nullopt);
  // Brightness words are case-sensitive, and an unknown one means light.
  auto wrongCase = objectLine("#colorScheme brightness:Dark");
  EXPECT_EQ(TovikValueParser::parseColorScheme(wrongCase.object("colorScheme")).brightness,
            TovikBrightness::light);

  auto light = TovikColorScheme::baseline(TovikBrightness::light);
  EXPECT_EQ(light.role(R::primary), Color(0xFF6200EE));
  EXPECT_EQ(light.role(R::error), Color(0xFFB00020));
  EXPECT_EQ(light.role(R::secondary), Color(0xFF03DAC6));
  EXPECT_EQ(light.background, quillon::colors::white);
}

TEST(ValuesColors, SchemeOverridesReplaceRoles) {
  using R = TovikColorRole;
  std::vector<std::string> reported;
  TovikValueReportFunction report = [&](const std::string& key, const std::string&, const TovikValue&) {
    reported.push_back(key);
  };
  auto doc = objectLine("#colorScheme surfaceTint:#123456 primary:nope outlineVariant:0xFF010203");
  auto scheme = TovikValueParser::parseColorScheme(doc.object("colorScheme", &report));
  EXPECT_EQ(scheme.role(R::surfaceTint), Color(0xFF123456));
  EXPECT_EQ(scheme.role(R::outlineVariant), Color(0xFF010203));
  // An unreadable role is transparent, not the baseline value.
  EXPECT_EQ(scheme.role(R::primary), quillon::colors::transparent);
  // The two readable overrides are not reported; the failed one arrives under its own key.
  EXPECT_EQ(reported, std::vector<std::string>{"primary"});
  EXPECT_EQ(tovikColorRoleName(R::primary), "primary");
  EXPECT_EQ(tovikColorRoleName(R::surfaceTint), "surfaceTint");
  EXPECT_EQ(tovikColorRoleName(R::onSurfaceVariant), "onSurfaceVariant");
}

TEST(ValuesColors, UnsetRolesTakeTheColourTheyDeriveFrom) {
  using R = TovikColorRole;
  auto doc = objectLine("#colorScheme secondary:#FF112233 onSurface:#FF445566");
  auto scheme = TovikValueParser::parseColorScheme(doc.object("colorScheme"));
  // The document sets just secondary and onSurface, so the table mixes two sources. The tertiary
  // fills take 0xFF112233 from secondary and onSurfaceVariant takes 0xFF445566 from onSurface,
  // while primaryContainer ends at the light baseline's primary, 0xFF6200EE.
  const struct {
    R role;
    std::uint32_t expected;
  } cases[] = {
      {R::primary, 0xFF6200EE},
      {R::primaryContainer, 0xFF6200EE},
      {R::surfaceTint, 0xFF6200EE},
      {R::inversePrimary, 0xFFFFFFFF},
      {R::tertiary, 0xFF112233},
      {R::tertiaryFixedDim, 0xFF112233},
      {R::onTertiaryContainer, 0xFF000000},
      {R::errorContainer, 0xFFB00020},
      {R::surfaceContainerHighest, 0xFFFFFFFF},
      {R::onSurfaceVariant, 0xFF445566},
      {R::inverseSurface, 0xFF445566},
      // Outlines follow the on-background colour, which the light baseline sets to black.
      {R::outline, 0xFF000000},
      {R::scrim, 0xFF000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scheme.resolved(c.role), Color(c.expected)) << tovikColorRoleName(c.role);
  }
  // A scheme with nothing set still resolves every role through the baseline of its brightness.
  TovikColorScheme empty;
  empty.brightness = TovikBrightness::dark;
  EXPECT_EQ(empty.resolved(R::primaryFixed), Color(0xFFBB86FC));
  EXPECT_EQ(empty.resolvedBackground(), Color(0xFF121212));
  // The derived outline follows the brightness: white here, black in the light scheme above.
  EXPECT_EQ(empty.resolved(R::outline), quillon::colors::white);
}

}  // namespace
}  // namespace tovik::render
