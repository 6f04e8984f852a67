#include <gtest/gtest.h>

#include "base/json/json.h"
#include "language/expression/tovik_invocable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/src/ambient/ambient_sources.h"

namespace tovik::web {
namespace {

using language::TovikValue;

TovikWebAmbient withLight(const char* light, const char* dark = nullptr) {
  AmbientSources sources;
  sources.lightTheme = base::parseJson(light);
  if (dark) sources.darkTheme = base::parseJson(dark);
  return TovikWebAmbient::build(sources);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(AmbientTheme, WithoutThemesOnlyTheThreeModeBlocksAreWritten) {
  auto ambient = TovikWebAmbient::build(AmbientSources{});
  EXPECT_EQ(ambient.styleText,
            ":root {\n  color-scheme: light;\n}\n"
            "[data-theme=\"light\"] {\n  color-scheme: light;\n}\n"
            "[data-theme=\"dark\"] {\n  color-scheme: dark;\n}\n");
  EXPECT_EQ(ambient.sizeClass->value().asText(), "expanded");
  EXPECT_EQ(ambient.brightness->value().asText(), "light");
  EXPECT_TRUE(ambient.localeRuntime.empty());
}

TEST(AmbientTheme, ColoursGoToEveryModeBlockAndTheDarkMediaQuery) {
  auto ambient = withLight(
      R"({"colors": {"primary": "#112233", "backgroundPage": "0xFFFFFFFF", "odd": "nope"}})",
      R"({"colors": {"primary": "#eeeeee"}, "typography": {"textStyles": {"body": {"size": 15}}}})");
  const std::string& css = ambient.styleText;
  EXPECT_TRUE(contains(css,
                       ":root {\n  --primary: #112233;\n  --backgroundPage: #ffffff;\n  --odd: nope;\n"
                       "  color-scheme: light;\n}\n"
                       "body { background: var(--backgroundPage); }\n"
                       "@media (prefers-color-scheme: dark) {\n:root:not([data-theme=\"light\"]) {\n"
                       "  --primary: #eeeeee;\n  --text-body-size: 15px;\n  color-scheme: dark;\n}\n}\n"))
      << css;
  EXPECT_TRUE(contains(css, "[data-theme=\"dark\"] {\n  --primary: #eeeeee;\n  --text-body-size: 15px;\n"));
  auto theme = ambient.theme.asMap();
  EXPECT_EQ(theme->get("primary").asText(), "var(--primary)");
  EXPECT_EQ(theme->get("colors").asMap()->get("odd").asText(), "var(--odd)");
  EXPECT_EQ(theme->get("toggle").asText(), "theme.toggle");
  EXPECT_EQ(ambient.colorVarNames(), (std::set<std::string>{"primary", "backgroundPage", "odd"}));
}

TEST(AmbientTheme, TextStylesPublishUnderTheirAliasesAndScaleBySizeClass) {
  auto ambient = withLight(
      R"({"textStyle": {"body": {"fontSize": 16, "height": 1.5}, "bodyMedium": {"fontWeight": 500}}})");
  const std::string& css = ambient.styleText;
  EXPECT_TRUE(contains(css,
                       "  --text-body-size: 16px;\n  --text-body-height: 1.5;\n"
                       "  --text-bodyLarge-size: 16px;\n  --text-bodyLarge-height: 1.5;\n"
                       "  --text-bodyMedium-weight: 500;\n"))
      << css;
  EXPECT_FALSE(contains(css, "--text-bodyMedium-size"));
  EXPECT_TRUE(contains(css,
                       "@media (max-width: 599.98px) {\n  :root {\n    --text-body-size: 14.4px;\n"
                       "    --text-bodyLarge-size: 14.4px;\n  }\n}\n"));
  EXPECT_TRUE(contains(css,
                       "@media (min-width: 600px) and (max-width: 1239.98px) {\n  :root {\n"
                       "    --text-body-size: 15.2px;\n"));
  EXPECT_FALSE(contains(css, "min-width: 1240px"));
  auto body = ambient.theme.asMap()->get("textStyle").asMap()->get("body").asMap();
  EXPECT_EQ(body->get("fontSize").asText(), "var(--text-body-size)");
  EXPECT_EQ(body->get("height").asText(), "var(--text-body-height)");
  EXPECT_FALSE(body->contains("fontWeight"));
}

TEST(AmbientTheme, SizeSectionsTakeTheWidestClassAndWritePerClassRules) {
  auto ambient = withLight(R"({"spacing": {"md": {"compact": 8, "expanded": 16}, "sm": 4, "bad": "x"},
                               "radii": {"lg": {}}})");
  const std::string& css = ambient.styleText;
  EXPECT_TRUE(contains(css, "  --space-md: 16px;\n  --space-sm: 4px;\n  color-scheme: light;\n")) << css;
  EXPECT_TRUE(contains(css, "@media (max-width: 599.98px) {\n  :root {\n    --space-md: 8px;\n  }\n}\n"));
  EXPECT_FALSE(contains(css, "min-width: 600px"));
  auto theme = ambient.theme.asMap();
  EXPECT_EQ(theme->get("spacing").asMap()->get("md").asText(), "var(--space-md)");
  EXPECT_FALSE(theme->contains("radii"));
  EXPECT_FALSE(theme->contains("textStyle"));
}

TEST(AmbientTheme, BreakpointsChooseTheSizeClassAndTheLimits) {
  auto empty = withLight(R"({"breakpoints": {}, "textStyle": {"body": {"fontSize": 16}}})");
  EXPECT_EQ(empty.sizeClass->value().asText(), "expanded");
  EXPECT_EQ(empty.breakpoints, TovikWebAmbient::defaultBreakpoints());
  EXPECT_FALSE(contains(empty.styleText, "@media"));

  auto custom = withLight(R"({"breakpoints": {"wide": 900, "narrow": 0, "mid": 600.02},
                              "responsive": {"narrow": 0.5, "mid": 1}, "textStyle": {"t": {"fontSize": 10}},
                              "brightness": "dark"})");
  EXPECT_EQ(custom.sizeClass->value().asText(), "wide");
  EXPECT_EQ(custom.brightness->value().asText(), "dark");
  EXPECT_TRUE(
      contains(custom.styleText, "@media (max-width: 600.0px) {\n  :root {\n    --text-t-size: 5px;\n"))
      << custom.styleText;
  EXPECT_FALSE(contains(custom.styleText, "min-width: 600.02px"));
  EXPECT_EQ(TovikWebAmbient::widestSizeClass({}), "expanded");
}

TEST(AmbientTheme, FontFacesCoverEveryRangeWithTheFormatOfTheFile) {
  AmbientSources sources;
  sources.fonts = {{"Brand", "/fonts/Brand.OTF"}, {"Inter", "data/fonts/Inter.ttf"}};
  sources.lightTheme = base::parseJson(R"({"typography": {"fontFamily": "Inter"}})");
  auto ambient = TovikWebAmbient::build(sources);
  EXPECT_TRUE(contains(ambient.styleText,
                       "@font-face { font-family: 'Brand'; src: url('/fonts/Brand.OTF') format('opentype'); "
                       "font-weight: 100 900; font-display: swap; unicode-range: U+0370-03FF; }\n"));
  EXPECT_TRUE(contains(ambient.styleText, "src: url('/data/fonts/Inter.ttf') format('truetype')"));
  std::size_t rules = 0;
  for (std::size_t at = ambient.styleText.find("@font-face"); at != std::string::npos;
       at = ambient.styleText.find("@font-face", at + 1))
    ++rules;
  EXPECT_EQ(rules, 16u);
  EXPECT_EQ(ambient.bodyFontFamily, "Inter");
}

TEST(AmbientStrings, NamespaceHoldsTheLocaleAndTheTranslationFunction) {
  AmbientSources sources;
  sources.strings = {{"hello", "Hi {name}, {0} and {1}"}};
  sources.defaultLocale = "en";
  auto ambient = TovikWebAmbient::build(sources);
  auto strings = ambient.strings.asMap();
  EXPECT_EQ(strings->get("locale").asText(), "en");
  EXPECT_EQ(strings->get("effectiveLocale").asText(), "en");
  EXPECT_EQ(strings->get("set").asText(), "strings.set");
  auto t = strings->get("t").objectAs<language::TovikInvocable>();
  ASSERT_TRUE(t);
  auto named = TovikValue::map();
  named.asMap()->set("name", "Ann");
  EXPECT_EQ(t->invoke({"hello", 1, 2.5}, named.asMap()).asText(), "Hi Ann, 1 and 2.5");
  EXPECT_EQ(t->invoke({"missing"}, nullptr).asText(), "missing");
  EXPECT_EQ(t->invoke({}, nullptr).asText(), "");
}

TEST(AmbientLocales, PrefixNeedsTwoLocalesAndThePrefixedForm) {
  struct Case {
    std::vector<std::string> locales;
    LocalePrefix prefix;
    std::string expected;
  };
  for (const Case& c : {Case{{"ru"}, LocalePrefix::present, ""}, Case{{"en", "ru"}, LocalePrefix::absent, ""},
                        Case{{"en", "ru"}, LocalePrefix::present, "/ru"}}) {
    AmbientSources sources;
    sources.locale = "ru";
    sources.defaultLocale = "en";
    sources.knownLocales = c.locales;
    sources.prefix = c.prefix;
    auto ambient = TovikWebAmbient::build(sources);
    EXPECT_EQ(ambient.localePrefix, c.expected);
    EXPECT_TRUE(contains(ambient.localeRuntime, "var TOVIK_PREFIX=\"" + c.expected + "\";"));
  }
}

}  // namespace
}  // namespace tovik::web
