/*
 * Pins down how icon names become font ligatures and how the style sheet for icon fonts is put
 * together. The same name conversion exists twice, as a C++ function for names known at render
 * time and as generated JavaScript for names that change in the browser, so a change to one
 * usually needs the other. Custom icon sets come from a loaded fixture project and are passed to
 * the style sheet builder along with the slugs in use. Results are compared as whole strings in
 * most checks, so spacing and rule order matter.
 */
#include <gtest/gtest.h>

#include "base/json/json.h"
#include "web/icon_web_names.h"
#include "web/tests/site_test_support.h"

namespace tovik::web {
namespace {

TEST(SiteIconNames, Ligatures) {
  // An absent slug behaves like "material"; other slugs skip the style suffix altogether.
  struct Case {
    std::string name;
    std::optional<std::string> slug;
    std::optional<std::string> style;
    std::string expected;
  };
  // Capitals become an underscore and a lower-case letter, then a style is added: "arrowBack"
  // gives "arrow_back", then "arrow_back_baseline". A name that already ends in a style keeps it,
  // even when another style is asked for. "_outlined" has nothing before the suffix, so it counts
  // as a plain name and gets "_baseline". An empty style means baseline too.
  const Case cases[] = {
      {"arrowBack", std::nullopt, std::nullopt, "arrow_back_baseline"},
      {"arrowBack", "material", "sharp", "arrow_back_sharp"},
      {"home_outlined", std::nullopt, "rounded", "home_outlined"},
      {"homeOutlined", std::nullopt, std::nullopt, "home_outlined"},
      {"_outlined", std::nullopt, std::nullopt, "_outlined_baseline"},
      {"home", "material", "", "home_baseline"},
      {"arrowBack", "cupertino", "sharp", "arrow_back"},
      {"arrowBack", "brand", std::nullopt, "arrow_back"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IconWebNames::ligature(c.name, c.slug, c.style), c.expected) << c.name;
  // The value to convert goes in at $1, and null or undefined becomes an empty string instead of
  // the text "null".
  EXPECT_EQ(
      IconWebNames::ligatureJs("cupertino", std::nullopt),
      "(function (_n) { return String(_n == null ? '' : _n).replace(/[A-Z]/g, function (_c) { return '_' + "
      "_c.toLowerCase(); }); })($1)");
  const std::string styled = IconWebNames::ligatureJs("material", "rounded");
  // The script carries the list of styles because whether a name already ends in one is known only
  // when it runs.
  EXPECT_NE(styled.find("['baseline', 'outlined', 'rounded', 'sharp']"), std::string::npos);
  EXPECT_NE(styled.find("_s + \"_rounded\"; })($1)"), std::string::npos) << styled;
}

TEST(SiteIconNames, CustomSetsAndTheirStyleSheet) {
  base::EventLoop loop;
  testing::SiteFixture fixture;
  auto site = testing::run(ProjectSite::load(fixture.root));
  ASSERT_EQ(site->iconSets().size(), 1u);
  // The format is derived from the file extension regardless of case: ".OTF" gives "opentype",
  // while the path keeps its spelling.
  EXPECT_EQ(site->iconSets()[0], (IconWebSet{"brand", "Brand Icons", "/fonts/Brand.OTF", "opentype", true}));
  EXPECT_EQ(IconWebNames::customSet("x", base::parseJson(R"({"family": "F", "path": "/f.ttf"})"))->format,
            "truetype");

  // This shared rule is expected in both sheets below. It names Material Icons as the default
  // family, so the material set needs no class of its own.
  const std::string base =
      ".tovik-icon { font-family: 'Material Icons'; font-feature-settings: 'rlig'; line-height: 1; display: "
      "inline-flex; align-items: center; justify-content: center; flex-shrink: 0; overflow: hidden; }\n";
  EXPECT_EQ(IconWebNames::iconCss(site->iconSets(), {"material"}),
            "@font-face { font-family: 'Material Icons'; src: url('/data/icons/MaterialIcons.otf') "
            "format('opentype'); font-display: swap; }\n" +
                base);
  // Order matters here: the font faces of the sets in use, then the shared rule, then one class
  // per other set. The classes have the same specificity as the shared rule, so they must come
  // later to override its font family.
  EXPECT_EQ(IconWebNames::iconCss(site->iconSets(), {"cupertino", "brand"}),
            "@font-face { font-family: 'Cupertino Icons'; src: url('/data/icons/CupertinoIcons.ttf') "
            "format('truetype'); font-display: swap; }\n"
            "@font-face { font-family: 'Brand Icons'; src: url('/fonts/Brand.OTF') format('opentype'); "
            "font-display: "
            "swap; }\n" +
                base +
                ".tovik-icon-cupertino { font-family: 'Cupertino Icons'; }\n"
                ".tovik-icon-brand { font-family: 'Brand Icons'; }\n");
}

}  // namespace
}  // namespace tovik::web
