/*
 * Fixes the values of the design tokens and the forms they are exported in: a list of name and
 * colour pairs, and a JSON theme document. It also checks the dark and light themes built from
 * them and the switch between the two.
 */
#include <gtest/gtest.h>

#include "base/json/json.h"
#include "project/design/tovik_editor_theme.h"

namespace tovik::project {
namespace {

// Position matters as well as content, since the map is an ordered list. The backgroundHover entry
// shows the padding: its alpha is 0F, and without the leading zero the text would have seven
// digits.
TEST(DesignTokens, TokenMapLeavesOutTheCanvasAndPadsToEightDigits) {
  const auto dark = TovikColors::dark.toTokenMap();
  ASSERT_EQ(dark.size(), 43u);
  EXPECT_EQ(dark.front(), (std::pair<std::string, std::string>{"backgroundPage", "#FF0E0826"}));
  EXPECT_EQ(dark[3], (std::pair<std::string, std::string>{"backgroundHover", "#0F9B8AFB"}));
  EXPECT_EQ(dark[5].first, "border");
  EXPECT_EQ(dark.back(), (std::pair<std::string, std::string>{"gradPrimaryTo", "#FF9B8AFB"}));
  for (const auto& [name, value] : dark) EXPECT_NE(name, "canvasBackground");
  EXPECT_EQ(TovikColors::light.toTokenMap()[0].second, "#FFEEECF6");
  // The canvas colour differs from the page colour only in its last digit, F8 against F6, so it
  // needs its own check: it is missing from the map.
  EXPECT_EQ(TovikColors::light.canvasBackground, 0xFFEEECF8u);
}

TEST(DesignTokens, VariantsShareTheWhiteTokens) {
  for (const auto* c : {&TovikColors::dark, &TovikColors::light}) {
    EXPECT_EQ(c->onPrimary, 0xFFFFFFFFu);
    EXPECT_EQ(c->heroBorder, 0x38FFFFFFu);
  }
  EXPECT_NE(TovikColors::dark, TovikColors::light);
}

TEST(DesignTokens, ThemesAndLerp) {
  const auto& dark = TovikEditorTheme::dark();
  const auto& light = TovikEditorTheme::light();
  EXPECT_EQ(dark.brightness, TovikBrightness::dark);
  EXPECT_EQ(light.colors, TovikColors::light);
  EXPECT_EQ(dark.shadows.drawer, (std::vector<TovikShadow>{{-12, 0, 32, 0, 0x52000000}}));
  EXPECT_EQ(light.shadows.pop, (std::vector<TovikShadow>{{0, 12, 32, 0, 0x1F14082F}}));
  EXPECT_EQ(light.gradients, dark.gradients);
  EXPECT_EQ(light.gradients.primary.colors, (std::vector<uint32_t>{0xFF6938EF, 0xFF9B8AFB}));
  // The addresses are compared because lerp hands back one of the two themes and builds no new
  // one. A null target keeps the start theme.
  EXPECT_EQ(&dark.lerp(&light, 0.49), &dark);
  EXPECT_EQ(&dark.lerp(&light, 0.5), &light);
  EXPECT_EQ(&dark.lerp(nullptr, 0.9), &dark);
}

TEST(DesignTokens, BaseThemeDocument) {
  const base::Json document = TovikEditorTheme::light().toBaseThemeDocument();
  EXPECT_EQ(document["brightness"], "light");
  // The document carries the same 43 colours as the token map, so the canvas colour stays out here
  // too.
  EXPECT_EQ(document["colors"].size(), 43u);
  EXPECT_EQ(document["colors"]["primary"], "#FF5B2BE0");
  EXPECT_EQ(document["typography"]["fontFamily"], "packages/tovik_design_tokens/Inter");
  EXPECT_EQ(document["typography"]["fontFamilyMono"], "monospace");
}

}  // namespace
}  // namespace tovik::project
