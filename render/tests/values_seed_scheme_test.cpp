/*
 * Checks that a seed colour generates the expected colour scheme. A stored table gives the
 * expected value of each role, and the same table is checked against the output of the npm package
 * where that can be installed. Between these, the tests cover the round trip through hue, chroma
 * and tone, and the way written roles override generated ones in a parsed scheme.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/json/json.h"
#include "project/tests/support/npm_peer.h"
#include "render/tests/values_test_support.h"
#include "quillon/theme/seed/hct.h"
#include "render/values/colors/seed/tonal_spot_scheme.h"

namespace tovik::render {
namespace {

using quillon::Color;
using testing::objectLine;

// Names both the data folder and the npm peer to install, so the two must stay the same.
const std::string kDataFolder = "material_colors";

// Reads plain hexadecimal digits; std::stoul throws if the text does not start with a number, for
// instance with a # sign.
std::uint32_t readArgb(const std::string& text) {
  return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

base::Json expectedSchemes() {
  return base::parseJson(project::testing::readFile(std::filesystem::path(TOVIK_TEST_DATA_DIR) / kDataFolder /
                                                    "expected_schemes.json"));
}

TEST(ValuesSeedScheme, EveryRoleMatchesThePublishedAlgorithmForATableOfSeeds) {
  base::Json table = expectedSchemes();
  // Keeps a truncated or empty table from passing with few or no comparisons.
  ASSERT_GE(table.size(), 20u);
  int compared = 0;
  for (const auto& entry : table) {
    std::uint32_t seedColor = readArgb(entry["seed"].get<std::string>());
    // Any text other than "dark" counts as light.
    auto brightness = entry["brightness"] == "dark" ? TovikBrightness::dark : TovikBrightness::light;
    seed::TonalSpotScheme scheme(seedColor, brightness);
    // Relies on the roles being numbered from 0 without gaps.
    for (int i = 0; i < kTovikColorRoleCount; ++i) {
      auto role = static_cast<TovikColorRole>(i);
      const std::string name(tovikColorRoleName(role));
      ASSERT_TRUE(entry["roles"].contains(name)) << name;
      EXPECT_EQ(scheme.argb(role), readArgb(entry["roles"][name].get<std::string>()))
          << entry["seed"].get<std::string>() << " " << entry["brightness"].get<std::string>() << " " << name;
      ++compared;
    }
  }
  // Shows that no role was skipped: 20 entries would need 20 times the role count.
  EXPECT_EQ(compared, static_cast<int>(table.size()) * kTovikColorRoleCount);
}

TEST(ValuesSeedScheme, HctKeepsColoursThatSrgbCanShowAndClipsChromaThatItCannot) {
  // The grey, white and black entries have next to no chroma, yet must come back bit for bit too.
  for (std::uint32_t argb : {0xFF2196F3u, 0xFF6750A4u, 0xFF00FF00u, 0xFF7F7F7Fu, 0xFFFFFFFFu, 0xFF000000u}) {
    seed::Hct hct = seed::Hct::fromArgb(argb);
    EXPECT_EQ(seed::Hct::from(hct.hue(), hct.chroma(), hct.tone()).toArgb(), argb) << std::hex << argb;
  }
  // Far more chroma than sRGB holds at this tone: the hue and tone stay, the chroma is cut.
  seed::Hct clipped = seed::Hct::from(120, 200, 50);
  EXPECT_NEAR(clipped.tone(), 50, 0.5);
  EXPECT_NEAR(clipped.hue(), 120, 1.5);
  // The chroma must drop below the requested 200 but stay above 40, so fading to grey would fail.
  EXPECT_LT(clipped.chroma(), 200);
  EXPECT_GT(clipped.chroma(), 40);
}

TEST(ValuesSeedScheme, SeedKindWordGeneratesTheBaseAndOverridesStillApply) {
  using R = TovikColorRole;
  // The six-digit seed is read as opaque, which is why 0xFF6750A4 generates the same scheme below.
  auto doc = objectLine("#colorScheme fromSeed seedColor:#6750A4 brightness:dark surface:#101014");
  auto scheme = TovikValueParser::parseColorScheme(doc.object("colorScheme"));
  auto generated = seed::TonalSpotScheme(0xFF6750A4, TovikBrightness::dark).toColorScheme();
  EXPECT_EQ(scheme.brightness, TovikBrightness::dark);
  EXPECT_EQ(scheme.role(R::surface), Color(0xFF101014));
  // Overriding surface leaves the other roles as the seed generated them.
  EXPECT_EQ(scheme.role(R::primary), generated.role(R::primary));
  EXPECT_EQ(scheme.role(R::onTertiaryFixedVariant), generated.role(R::onTertiaryFixedVariant));
  for (int i = 0; i < kTovikColorRoleCount; ++i) EXPECT_TRUE(scheme.roles[i].has_value()) << i;

  // Without a seed or brightness, 0xFF2196F3 and light are used.
  auto noSeed = objectLine("#colorScheme fromSeed");
  EXPECT_EQ(TovikValueParser::parseColorScheme(noSeed.object("colorScheme")),
            seed::TonalSpotScheme(0xFF2196F3, TovikBrightness::light).toColorScheme());
  // The kind word is compared exactly.
  auto wrongCase = objectLine("#colorScheme FromSeed seedColor:#6750A4");
  // With the wrong case, the seed colour has no effect and the light baseline is returned.
  EXPECT_EQ(TovikValueParser::parseColorScheme(wrongCase.object("colorScheme")),
            TovikColorScheme::baseline(TovikBrightness::light));
}

// Runs the published package itself when npm can install it, so a change of the seed table or
// of the expected file cannot drift from what the package computes.
TEST(ValuesSeedScheme, CheckedInExpectationsAreWhatThePublishedPackagePrints) {
  std::string why;
  auto peer = project::testing::installNpmPeer(kDataFolder, why);
  // A package that cannot be installed skips the test with the reason and does not fail it.
  if (!peer) GTEST_SKIP() << why;
  const auto script = std::filesystem::path(TOVIK_TEST_DATA_DIR) / kDataFolder / "expected_schemes.mjs";
  // Node looks up packages from the folder of the script, so the script must sit in the peer
  // folder. Overwriting lets a copy from an earlier run be replaced; otherwise copy_file would
  // report an error.
  std::filesystem::copy_file(script, *peer / "expected_schemes.mjs",
                             std::filesystem::copy_options::overwrite_existing);
  auto result =
      project::testing::runProcess({"node", (*peer / "expected_schemes.mjs").string()}, peer->string());
  ASSERT_TRUE(result && result->exitCode == 0);
  // Parsed values are compared, so spacing in the output does not matter.
  EXPECT_EQ(base::parseJson(result->out), expectedSchemes());
}

}  // namespace
}  // namespace tovik::render
