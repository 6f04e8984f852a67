/*
 * Builds ambients from small theme, font, string and locale sources and compares what comes out. A
 * theme has two halves that must agree: the style text declares CSS variables per mode and size
 * class, and the theme map hands out `var(--...)` references to them. The tests therefore often
 * check both sides of one value. Others cover the warnings, the fonts and the script text for
 * locales.
 */
#include <gtest/gtest.h>

#include "base/json/json.h"
#include "language/elements/tovik_root_element.h"
#include "language/expression/tovik_invocable.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/ambient/ambient_sources.h"
#include "web/compile/web_compiler.h"

namespace tovik::web {
namespace {

using language::TovikValue;

// Without a `dark` text the dark theme stays unset, which is not the same as an empty one.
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
  // Compared as a whole, so a stray variable, body rule or media query would fail here.
  EXPECT_EQ(ambient.styleText,
            ":root {\n  color-scheme: light;\n}\n"
            "[data-theme=\"light\"] {\n  color-scheme: light;\n}\n"
            "[data-theme=\"dark\"] {\n  color-scheme: dark;\n}\n");
  EXPECT_EQ(ambient.sizeClass->value().asText(), "expanded");
  EXPECT_EQ(ambient.brightness->value().asText(), "light");
  // These sources name no locale, and then no locale script is written.
  EXPECT_TRUE(ambient.localeRuntime.empty());
}

TEST(AmbientTheme, ColoursGoToEveryModeBlockAndTheDarkMediaQuery) {
  // `0xFFFFFFFF` has its alpha digits first and comes out as `#ffffff`; "nope" is no known colour
  // but is passed on as written.
  auto ambient = withLight(
      R"({"colors": {"primary": "#112233", "backgroundPage": "0xFFFFFFFF", "odd": "nope"}})",
      R"({"colors": {"primary": "#eeeeee"}, "typography": {"textStyles": {"body": {"size": 15}}}})");
  const std::string& css = ambient.styleText;
  // `backgroundPage` also brings the body rule. The `:not` in the media query lets an explicit
  // light choice win over a dark system preference.
  EXPECT_TRUE(contains(css,
                       ":root {\n  --primary: #112233;\n  --backgroundPage: #ffffff;\n  --odd: nope;\n"
                       "  color-scheme: light;\n}\n"
                       "body { background: var(--backgroundPage); }\n"
                       "@media (prefers-color-scheme: dark) {\n:root:not([data-theme=\"light\"]) {\n"
                       "  --primary: #eeeeee;\n  --text-body-size: 15px;\n  color-scheme: dark;\n}\n}\n"))
      << css;
  // The dark values are written a second time, for pages where dark is chosen explicitly whatever
  // the system prefers.
  EXPECT_TRUE(contains(css, "[data-theme=\"dark\"] {\n  --primary: #eeeeee;\n  --text-body-size: 15px;\n"));
  auto theme = ambient.theme.asMap();
  // A colour is reachable at the top level and under `colors`. Both give a reference, not the
  // colour itself, so the same page follows the mode in the browser.
  EXPECT_EQ(theme->get("primary").asText(), "var(--primary)");
  EXPECT_EQ(theme->get("colors").asMap()->get("odd").asText(), "var(--odd)");
  EXPECT_EQ(theme->get("toggle").asText(), "theme.toggle");
  EXPECT_EQ(ambient.colorVarNames(), (std::set<std::string>{"primary", "backgroundPage", "odd"}));
}

// A theme file can come with a project from anyone: no value or name may add a rule of its own.
TEST(AmbientTheme, ValuesAndNamesThatWouldLeaveTheirDeclarationAreLeftOutWithAWarning) {
  // Ends its declaration and rule, adds a rule, then opens another one, so that the text after it
  // would still parse as CSS.
  const char* escape = "12;}html{opacity:0.5}:root{--q:1";
  struct Case {
    std::string light;
    // The path the warning must name. A rejected value is named down to its property, as in
    // "colors.primary"; for a rejected name the path stops at the section, as in "colors".
    std::string property;
  };
  // Dumping adds the quotes and JSON escapes, so the text can be spliced between the raw literals
  // below.
  const std::string e = base::Json(escape).dump();
  // An open comment or parenthesis adds no rule by itself, but it would swallow the declarations
  // that follow it.
  const Case cases[] = {
      {R"({"colors": {"primary": )" + e + "}}", "colors.primary"},
      {R"({"colors": {"primary": "red /* x"}})", "colors.primary"},
      {R"({"colors": {"primary": "rgb(1, 2, 3"}})", "colors.primary"},
      {R"({"colors": {"a:1}html{opacity:0.5}:root{--b": "red"}})", "colors"},
      {R"({"textStyle": {"body": {"fontWeight": )" + e + "}}}", "textStyle.body.fontWeight"},
      {R"({"textStyle": {"body": {"height": "1.5;}</style><script>alert(1)</script>"}}})",
       "textStyle.body.height"},
      {R"({"textStyle": {"x}html{opacity:0.5}y": {"fontSize": 12}}})", "textStyle"},
      {R"({"typography": {"textStyles": {"body": {"size": )" + e + "}}}}", "typography.textStyles.body.size"},
      {R"({"typography": {"textStyles": {"body": {"weight": )" + e + "}}}}",
       "typography.textStyles.body.weight"},
      {R"({"typography": {"textStyles": {"body": {"letterSpacing": "1px}"}}}})",
       "typography.textStyles.body.letterSpacing"},
      {R"({"typography": {"textStyles": {"a{}b": {"size": 3}}}})", "typography.textStyles"},
      {R"({"spacing": {"m}html{opacity:0.5}n": 4}})", "spacing"},
  };
  for (const auto& c : cases) {
    // The same theme serves as light and dark, so the single warning expected below also shows
    // that a problem is not reported once per mode.
    auto ambient = withLight(c.light.c_str(), c.light.c_str());
    const std::string& css = ambient.styleText;
    // These fragments come only from the case texts and have no place in the normal style text, so
    // finding one means that part of a rejected value or name was written.
    EXPECT_FALSE(contains(css, "opacity")) << c.light << "\n" << css;
    EXPECT_FALSE(contains(css, "<")) << c.light << "\n" << css;
    EXPECT_FALSE(contains(css, "/*")) << c.light << "\n" << css;
    EXPECT_FALSE(contains(css, "html")) << c.light << "\n" << css;
    // Must hold before the first warning is read.
    ASSERT_EQ(ambient.warnings.size(), 1u) << c.light;
    EXPECT_EQ(ambient.warnings[0].code, "web_theme_value");
    EXPECT_TRUE(contains(ambient.warnings[0].message, "`" + c.property + "`")) << ambient.warnings[0].message;
  }
  // What the style layer reads stays as it was.
  auto ambient = withLight(
      R"~({"colors": {"primary": "0xFF112233", "rule-2": "rgba(1, 2, 3, 0.5)"},
          "textStyle": {"body": {"fontWeight": "bold", "height": 1.25}},
          "typography": {"textStyles": {"label": {"size": "1.5rem", "weight": 600, "letterSpacing": 0.5}}}})~");
  // The theme above needs the `~` delimiter, because the `)"` after `0.5` would end a plain raw
  // string.
  EXPECT_TRUE(ambient.warnings.empty());
  EXPECT_TRUE(contains(ambient.styleText, "  --primary: #112233;\n  --rule-2: rgba(1, 2, 3, 0.5);\n"))
      << ambient.styleText;
  // A size with its own unit stays as it is, a bare weight stays a number, and a bare letter
  // spacing gets `px`.
  EXPECT_TRUE(contains(ambient.styleText,
                       "  --text-label-size: 1.5rem;\n  --text-label-weight: 600;\n"
                       "  --text-label-spacing: 0.5px;\n"));
  EXPECT_TRUE(contains(ambient.styleText, "  --text-body-weight: bold;\n  --text-body-height: 1.25;\n"));
}

// Every page compiled with the theme carries its warnings.
TEST(AmbientTheme, PagesReportTheThemeWarnings) {
  auto ambient = withLight(R"({"colors": {"primary": "red;}"}})");
  WebCompiler compiler{WebCompilerSettings{ambient}};
  // Two pages from one compiler: the first must not use the warnings up, and the second must not
  // collect them twice.
  for (int page = 0; page < 2; ++page) {
    auto root = language::TovikElementParser::fromString("Text \"a\"\n");
    auto plan = compiler.compileToPlan(*root);
    ASSERT_EQ(plan.warnings.size(), 1u);
    EXPECT_EQ(plan.warnings[0].code, "web_theme_value");
  }
}

TEST(AmbientTheme, TextStylesPublishUnderTheirAliasesAndScaleBySizeClass) {
  auto ambient = withLight(
      R"({"textStyle": {"body": {"fontSize": 16, "height": 1.5}, "bodyMedium": {"fontWeight": 500}}})");
  const std::string& css = ambient.styleText;
  // `body` is published a second time as `bodyLarge`, while `bodyMedium` keeps only what the theme
  // gives it.
  EXPECT_TRUE(contains(css,
                       "  --text-body-size: 16px;\n  --text-body-height: 1.5;\n"
                       "  --text-bodyLarge-size: 16px;\n  --text-bodyLarge-height: 1.5;\n"
                       "  --text-bodyMedium-weight: 500;\n"))
      << css;
  // `bodyMedium` sets a weight alone; no size is borrowed from `body`.
  EXPECT_FALSE(contains(css, "--text-bodyMedium-size"));
  // The narrow class scales by 0.9: 16px becomes 14.4px. The line height is a plain factor and is
  // not repeated here.
  EXPECT_TRUE(contains(css,
                       "@media (max-width: 599.98px) {\n  :root {\n    --text-body-size: 14.4px;\n"
                       "    --text-bodyLarge-size: 14.4px;\n  }\n}\n"));
  // The middle class scales by 0.95: 16px becomes 15.2px.
  EXPECT_TRUE(contains(css,
                       "@media (min-width: 600px) and (max-width: 1239.98px) {\n  :root {\n"
                       "    --text-body-size: 15.2px;\n"));
  // `:root` already holds the values of the widest class, so that class needs no media rule.
  EXPECT_FALSE(contains(css, "min-width: 1240px"));
  auto body = ambient.theme.asMap()->get("textStyle").asMap()->get("body").asMap();
  EXPECT_EQ(body->get("fontSize").asText(), "var(--text-body-size)");
  EXPECT_EQ(body->get("height").asText(), "var(--text-body-height)");
  // The map lists only properties that the theme sets, so it never refers to a variable that was
  // not declared.
  EXPECT_FALSE(body->contains("fontWeight"));
}

TEST(AmbientTheme, SizeSectionsTakeTheWidestClassAndWritePerClassRules) {
  // `md` differs per class, `sm` is one number for all classes, `bad` is not a size, and `lg` has
  // no values at all.
  auto ambient = withLight(R"({"spacing": {"md": {"compact": 8, "expanded": 16}, "sm": 4, "bad": "x"},
                               "radii": {"lg": {}}})");
  const std::string& css = ambient.styleText;
  // `md` takes its `expanded` value here. `color-scheme` following directly after `--space-sm`
  // shows that `bad` was dropped.
  EXPECT_TRUE(contains(css, "  --space-md: 16px;\n  --space-sm: 4px;\n  color-scheme: light;\n")) << css;
  EXPECT_TRUE(contains(css, "@media (max-width: 599.98px) {\n  :root {\n    --space-md: 8px;\n  }\n}\n"));
  // No middle value is given, so the 16px from `:root` applies there without a rule of its own.
  EXPECT_FALSE(contains(css, "min-width: 600px"));
  auto theme = ambient.theme.asMap();
  EXPECT_EQ(theme->get("spacing").asMap()->get("md").asText(), "var(--space-md)");
  // A section left without usable sizes is absent from the map, not present and empty.
  EXPECT_FALSE(theme->contains("radii"));
  EXPECT_FALSE(theme->contains("textStyle"));
}

TEST(AmbientTheme, BreakpointsChooseTheSizeClassAndTheLimits) {
  // An empty object differs from a missing one: the default breakpoints are reported, but the font
  // size gets no media rules.
  auto empty = withLight(R"({"breakpoints": {}, "textStyle": {"body": {"fontSize": 16}}})");
  EXPECT_EQ(empty.sizeClass->value().asText(), "expanded");
  EXPECT_EQ(empty.breakpoints, TovikWebAmbient::defaultBreakpoints());
  EXPECT_FALSE(contains(empty.styleText, "@media"));

  // The classes are deliberately out of order, so the widest must be found by its number and not
  // by its position.
  auto custom = withLight(R"({"breakpoints": {"wide": 900, "narrow": 0, "mid": 600.02},
                              "responsive": {"narrow": 0.5, "mid": 1}, "textStyle": {"t": {"fontSize": 10}},
                              "brightness": "dark"})");
  EXPECT_EQ(custom.sizeClass->value().asText(), "wide");
  EXPECT_EQ(custom.brightness->value().asText(), "dark");
  // A class ends 0.02px below the next one: 600.02 - 0.02 = 600.0. The factor 0.5 turns 10px into
  // 5px.
  EXPECT_TRUE(
      contains(custom.styleText, "@media (max-width: 600.0px) {\n  :root {\n    --text-t-size: 5px;\n"))
      << custom.styleText;
  // `mid` has the factor 1, so its size equals the one in `:root` and no rule is written.
  EXPECT_FALSE(contains(custom.styleText, "min-width: 600.02px"));
  // Even with no classes there is a name to fall back on.
  EXPECT_EQ(TovikWebAmbient::widestSizeClass({}), "expanded");
}

TEST(AmbientTheme, FontFacesCoverEveryRangeWithTheFormatOfTheFile) {
  AmbientSources sources;
  // The upper-case ending must still be recognised as OpenType, and the relative path must gain a
  // leading slash.
  sources.fonts = {{"Brand", "/fonts/Brand.OTF"}, {"Inter", "data/fonts/Inter.ttf"}};
  sources.lightTheme = base::parseJson(R"({"typography": {"fontFamily": "Inter"}})");
  auto ambient = TovikWebAmbient::build(sources);
  EXPECT_TRUE(contains(ambient.styleText,
                       "@font-face { font-family: 'Brand'; src: url('/fonts/Brand.OTF') format('opentype'); "
                       "font-weight: 100 900; font-display: swap; unicode-range: U+0370-03FF; }\n"));
  EXPECT_TRUE(contains(ambient.styleText, "src: url('/data/fonts/Inter.ttf') format('truetype')"));
  std::size_t rules = 0;
  // Each search starts one character past the last hit, so the loop moves on and ends when no rule
  // is left.
  for (std::size_t at = ambient.styleText.find("@font-face"); at != std::string::npos;
       at = ambient.styleText.find("@font-face", at + 1))
    ++rules;
  // Two fonts with eight character ranges each give 16 rules.
  EXPECT_EQ(rules, 16u);
  EXPECT_EQ(ambient.bodyFontFamily, "Inter");

  // A line break would end the CSS string and let the rest of the name be rules of its own.
  sources.fonts = {{"A\n} html { opacity: 0.5 } x {", "f\nb.ttf"}};
  ambient = TovikWebAmbient::build(sources);
  // A line break becomes the CSS escape `\a ` with a closing space. Without that space the `b` of
  // `b.ttf` would be read as another hex digit of the escape.
  EXPECT_TRUE(
      contains(ambient.styleText, "font-family: 'A\\a } html { opacity: 0.5 } x {'; src: url('/f\\a b.ttf')"))
      << ambient.styleText;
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
  // Must hold before `t` is called below.
  ASSERT_TRUE(t);
  auto named = TovikValue::map();
  named.asMap()->set("name", "Ann");
  // The first argument is the key, so `{0}` is the second one: 1 fills `{0}`, 2.5 fills `{1}`, and
  // `{name}` comes from the named map.
  EXPECT_EQ(t->invoke({"hello", 1, 2.5}, named.asMap()).asText(), "Hi Ann, 1 and 2.5");
  // An unknown key comes back as its own text, and a call without a key gives an empty text.
  EXPECT_EQ(t->invoke({"missing"}, nullptr).asText(), "missing");
  EXPECT_EQ(t->invoke({}, nullptr).asText(), "");
}

TEST(AmbientLocales, PrefixNeedsTwoLocalesAndThePrefixedForm) {
  struct Case {
    std::vector<std::string> locales;
    LocalePrefix prefix;
    std::string expected;
  };
  // The first case has the prefixed form but a single locale, the second has two locales without
  // the form; only the third meets both conditions.
  for (const Case& c : {Case{{"ru"}, LocalePrefix::present, ""}, Case{{"en", "ru"}, LocalePrefix::absent, ""},
                        Case{{"en", "ru"}, LocalePrefix::present, "/ru"}}) {
    AmbientSources sources;
    sources.locale = "ru";
    sources.defaultLocale = "en";
    sources.knownLocales = c.locales;
    sources.prefix = c.prefix;
    auto ambient = TovikWebAmbient::build(sources);
    EXPECT_EQ(ambient.localePrefix, c.expected);
    // The script declares the prefix even when it is empty.
    EXPECT_TRUE(contains(ambient.localeRuntime, "var TOVIK_PREFIX=\"" + c.expected + "\";"));
  }
}

}  // namespace
}  // namespace tovik::web
