#include "product_ui/brandkit/neutral_palette.h"

#include <gtest/gtest.h>

#include "quillon/theme/seed/hct.h"

namespace tovik::product_ui {
namespace {

using quillon::Brightness;
using quillon::seed::Hct;

std::string entry(const std::vector<std::pair<std::string, std::string>>& neutrals, const char* token) {
  for (const auto& [name, colour] : neutrals)
    if (name == token) return colour;
  return "";
}

TEST(NeutralPaletteTest, NineTokensInOrderEachAnOpaqueColourText) {
  const std::vector<std::string> order = {"backgroundPage", "backgroundSurface", "backgroundElevated",
                                          "textPrimary",    "textSecondary",     "textMuted",
                                          "border",         "onPrimary",         "onAccent"};
  for (Brightness brightness : {Brightness::light, Brightness::dark})
    for (std::uint32_t primary : {0xFF1E40AFu, 0xFFF5D90Au, 0xFF000000u, 0xFFFFFFFFu}) {
      const auto neutrals = generateNeutralsFromPrimary(primary, brightness, 0xFFE11D48u);
      std::vector<std::string> names;
      for (const auto& [name, colour] : neutrals) {
        names.push_back(name);
        EXPECT_EQ(colour.size(), 9u) << colour;
        EXPECT_EQ(colour.substr(0, 3), "#FF") << colour;
        EXPECT_EQ(colour.find_first_not_of("#0123456789ABCDEF"), std::string::npos) << colour;
      }
      EXPECT_EQ(names, order);
    }
}

TEST(NeutralPaletteTest, TonesFollowTheAppearanceAndHueAloneDecidesTheNeutrals) {
  const auto light = generateNeutralsFromPrimary(0xFF1E40AFu, Brightness::light, 0xFF1E40AFu);
  const auto dark = generateNeutralsFromPrimary(0xFF1E40AFu, Brightness::dark, 0xFF1E40AFu);
  EXPECT_EQ(entry(light, "backgroundElevated"), "#FFFFFFFF") << "tone 100 is white whatever the hue";
  struct Case {
    const char* token;
    double lightTone, darkTone;
  } cases[] = {{"backgroundPage", 98, 6}, {"backgroundSurface", 94, 12}, {"textPrimary", 10, 90},
               {"textSecondary", 30, 80}, {"textMuted", 50, 60},         {"border", 80, 30}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Hct::fromArgb(std::stoul(entry(light, c.token).substr(1), nullptr, 16)).tone(), c.lightTone,
                0.6)
        << c.token;
    EXPECT_NEAR(Hct::fromArgb(std::stoul(entry(dark, c.token).substr(1), nullptr, 16)).tone(), c.darkTone,
                0.6)
        << c.token;
  }
  EXPECT_EQ(entry(light, "onPrimary"), entry(dark, "onPrimary"))
      << "on-colours do not depend on the appearance";

  // Same hue, other chroma and tone: the same neutrals (within the rounding of the paler
  // colour's hue to sRGB).
  const Hct blue = Hct::fromArgb(0xFF1E40AFu);
  const std::uint32_t paler = Hct::from(blue.hue(), 20, 70).toArgb();
  const auto fromPaler = generateNeutralsFromPrimary(paler, Brightness::light, paler);
  for (std::size_t i = 0; i < 7; ++i) {
    const std::uint32_t a = std::stoul(fromPaler[i].second.substr(1), nullptr, 16);
    const std::uint32_t b = std::stoul(light[i].second.substr(1), nullptr, 16);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(a >> shift & 0xFF), int(b >> shift & 0xFF), 1) << light[i].first;
  }
}

TEST(NeutralPaletteTest, OnColourTurnsDarkFromToneSixtyAndIsWhiteJustBelow) {
  // The first grey at tone 60 or more, and the one just darker.
  std::uint32_t atSixty = 0, below = 0;
  for (std::uint32_t v = 1; v < 256; ++v) {
    const std::uint32_t grey = 0xFF000000u | v << 16 | v << 8 | v;
    if (Hct::fromArgb(grey).tone() >= 60) {
      atSixty = grey;
      below = 0xFF000000u | (v - 1) << 16 | (v - 1) << 8 | (v - 1);
      break;
    }
  }
  ASSERT_NE(atSixty, 0u);
  const auto onLight = generateNeutralsFromPrimary(atSixty, Brightness::light, below);
  const std::uint32_t dark = std::stoul(entry(onLight, "onPrimary").substr(1), nullptr, 16);
  EXPECT_NEAR(Hct::fromArgb(dark).tone(), 15, 0.6);
  EXPECT_EQ(entry(onLight, "onAccent"), "#FFFFFFFF");
  const auto deepBlue = generateNeutralsFromPrimary(0xFF0A1A6Bu, Brightness::dark, 0xFF0A1A6Bu);
  EXPECT_EQ(entry(deepBlue, "onPrimary"), "#FFFFFFFF");
}

TEST(NeutralPaletteTest, RolesByToken) {
  struct Case {
    const char* token;
    const char* role;
  } cases[] = {{"backgroundPage", "background"},
               {"backgroundElevated", "background"},
               {"textMuted", "text"},
               {"border", "border"},
               {"onPrimary", "onColor"},
               {"primary", "onColor"}};
  for (const Case& c : cases) EXPECT_STREQ(brandNeutralRole(c.token), c.role) << c.token;
}

}  // namespace
}  // namespace tovik::product_ui
