#include <gtest/gtest.h>

#include <string>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/brandkit/brand_kit.h"
#include "project/brandkit/brand_kit_compiler.h"
#include "project/brandkit/brand_kit_components_compiler.h"
#include "project/brandkit/brand_kit_file.h"
#include "project/brandkit/brand_kit_theme_layers.h"

namespace tovik::project {
namespace {

std::string readData(const std::string& relative) {
  return base::readTextFile(std::string(TOVIK_TEST_DATA_DIR) + "/" + relative);
}

TEST(BrandKitCompiler, ThemeDocumentsMatchGoldenFiles) {
  const BrandKit kit = decodeBrandKit(readData("brandkit/full.json"));
  const base::Json themes = BrandKitCompiler::compileTheme(kit);
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_EQ(themes.begin().key(), "light");
  EXPECT_EQ(base::writePrettyJson(themes["light"]), readData("brandkit/theme_light.json"));
  EXPECT_EQ(base::writePrettyJson(themes["dark"]), readData("brandkit/theme_dark.json"));
  // Any mode but "dark" takes the light values.
  base::Json sepia = BrandKitCompiler::compileMode(kit, "sepia");
  EXPECT_EQ(sepia["brightness"], "sepia");
  EXPECT_EQ(sepia["colors"], themes["light"]["colors"]);
}

TEST(BrandKitCompiler, ColorsFallBackToTheOtherMode) {
  const BrandKit kit = decodeBrandKit(
      R"({"uid": "k", "colors": [{"token": "a", "dark": "#FF111111"}, {"token": "b", "light": "#FF222222"},
          {"token": "", "light": "#FF333333"}]})");
  EXPECT_EQ(base::writeCompactJson(BrandKitCompiler::compileMode(kit, "light")),
            R"({"brightness":"light","colors":{"a":"#FF111111","b":"#FF222222"}})");
  EXPECT_EQ(base::writeCompactJson(BrandKitCompiler::compileMode(kit, "dark")),
            R"({"brightness":"dark","colors":{"a":"#FF111111","b":"#FF222222"}})");
  EXPECT_EQ(base::writeCompactJson(BrandKitCompiler::compileMode(decodeBrandKit(R"({"uid": "k"})"), "dark")),
            R"({"brightness":"dark","colors":{}})");
}

TEST(BrandKitCompiler, MacrosDocumentMatchesGoldenFile) {
  const BrandKit kit = decodeBrandKit(readData("brandkit/full.json"));
  ASSERT_TRUE(BrandKitComponentsCompiler::hasContent(kit));
  EXPECT_EQ(BrandKitComponentsCompiler::compile(kit), readData("brandkit/brand.tovik"));
}

TEST(BrandKitCompiler, MacrosDocumentOfComponentsOnly) {
  const BrandKit kit = decodeBrandKit(
      R"({"uid": "bk_9", "components": [{"name": "A", "source": "@A\n  Text a\n\n"}, {"name": "B", "source": "@B\n  Text b"}]})");
  EXPECT_EQ(BrandKitComponentsCompiler::compile(kit),
            "// Generated from Brand Kit bk_9 \u2014 do not edit.\n"
            "// @Text.* macros are derived from the kit typography; the rest are authored components.\n"
            "\n"
            "@A\n  Text a\n\n"
            "@B\n  Text b");
}

TEST(BrandKitCompiler, NoContentGivesTheEmptyText) {
  const BrandKit kit = decodeBrandKit(R"({"uid": "k", "colors": [{"token": "a", "light": "#FF000000"}],
                                          "typography": {"fontFamily": "Inter"}})");
  EXPECT_FALSE(BrandKitComponentsCompiler::hasContent(kit));
  EXPECT_EQ(BrandKitComponentsCompiler::compile(kit), "");
}

TEST(BrandKitThemeLayers, LayersPerMode) {
  using Layers = OrderedEntries<std::vector<std::string>>;
  EXPECT_EQ(brandKitThemeLayers({}, BrandKitPresence::absent), Layers{});
  EXPECT_EQ(brandKitThemeLayers({{"dark", "data/theme/dark.json"}}, BrandKitPresence::absent),
            (Layers{{"dark", {"data/theme/dark.json"}}}));
  EXPECT_EQ(brandKitThemeLayers({{"dark", "data/theme/dark.json"}}, BrandKitPresence::present),
            (Layers{{"dark", {"data/theme/brandkit/dark.json", "data/theme/dark.json"}},
                    {"light", {"data/theme/brandkit/light.json"}}}));
  EXPECT_EQ(
      brandKitThemeLayers({}, BrandKitPresence::present),
      (Layers{{"light", {"data/theme/brandkit/light.json"}}, {"dark", {"data/theme/brandkit/dark.json"}}}));
  EXPECT_EQ(brandKitThemeLayers({{"sepia", "s.json"}, {"light", "l.json"}}, BrandKitPresence::present),
            (Layers{{"sepia", {"data/theme/brandkit/sepia.json", "s.json"}},
                    {"light", {"data/theme/brandkit/light.json", "l.json"}},
                    {"dark", {"data/theme/brandkit/dark.json"}}}));
}

}  // namespace
}  // namespace tovik::project
