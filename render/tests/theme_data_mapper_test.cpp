#include <gtest/gtest.h>

#include <functional>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/material/elevated_button.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/components/theme/tovik_theme_data_mapper.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace {

using quillon::Brightness;
using quillon::Color;
using quillon::ThemeData;
using testing::jsonMap;

ThemeData material(const std::string& json) { return TovikThemeDataMapper::materialThemeFromDocument(jsonMap(json)); }

TEST(ThemeDataMapper, AnEmptyDocumentGivesTheLightDefaults) {
  const ThemeData theme = material("{}");
  EXPECT_EQ(theme.brightness, Brightness::light);
  EXPECT_TRUE(theme.useMaterial3);
  EXPECT_EQ(theme, ThemeData::fromColorScheme(quillon::ColorScheme::light()));
  const quillon::CupertinoThemeData cupertino = TovikThemeDataMapper::cupertinoThemeFromDocument(jsonMap("{}"));
  quillon::CupertinoThemeData expected;
  expected.brightness = Brightness::light;
  EXPECT_EQ(cupertino, expected);
}

TEST(ThemeDataMapper, Brightness) {
  struct Case {
    const char* json;
    Brightness expected;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"brightness":"dark"})", Brightness::dark},
           {R"({"brightness":"light","backgroundPage":"#000000"})", Brightness::light},
           {R"({"brightness":"midnight","backgroundPage":"#0A0A0A"})", Brightness::dark},
           {R"({"brightness":"midnight"})", Brightness::light},
           {R"({"colors":{"backgroundSurface":"#101010"}})", Brightness::dark},
           {R"({"backgroundPage":"#FAFAFA","backgroundSurface":"#101010"})", Brightness::light},
       }) {
    EXPECT_EQ(TovikThemeDataMapper::brightness(jsonMap(c.json)), c.expected) << c.json;
  }
  EXPECT_EQ(material(R"({"brightness":"dark"})").colorScheme, quillon::ColorScheme::dark());
}

TEST(ThemeDataMapper, AColourInColorsWinsOverTheTopLevel) {
  auto document = jsonMap(R"({"colors":{"primary":"#112233"},"primary":"#445566","accent":"#778899"})");
  EXPECT_EQ(TovikThemeDataMapper::color(document, "primary"), Color(0xFF112233));
  EXPECT_EQ(TovikThemeDataMapper::color(document, "accent"), Color(0xFF778899));
  EXPECT_EQ(TovikThemeDataMapper::color(document, "error"), std::nullopt);
  EXPECT_EQ(TovikThemeDataMapper::color(jsonMap(R"({"error":"no colour"})"), "error"), Color(0xFF000000))
      << "a value that is no colour reads as black";
}

TEST(ThemeDataMapper, DocumentColoursReachTheirThemeFields) {
  struct Case {
    const char* name;
    std::vector<std::function<Color(const ThemeData&)>> fields;
  };
  const std::vector<Case> table = {
      {"primary", {[](const ThemeData& t) { return t.colorScheme.primary(); }}},
      {"onPrimary", {[](const ThemeData& t) { return t.colorScheme.onPrimary(); },
                     [](const ThemeData& t) { return t.colorScheme.onSecondary(); }}},
      {"primarySoft", {[](const ThemeData& t) { return t.colorScheme.primaryContainer(); }}},
      {"textPrimary", {[](const ThemeData& t) { return t.colorScheme.onPrimaryContainer(); },
                       [](const ThemeData& t) { return t.colorScheme.onSurface(); },
                       [](const ThemeData& t) { return *t.textTheme.bodyLarge.color; },
                       [](const ThemeData& t) { return *t.textTheme.displayLarge.color; },
                       [](const ThemeData& t) { return *t.textTheme.labelSmall.color; }}},
      {"accent", {[](const ThemeData& t) { return t.colorScheme.secondary(); }}},
      {"onAccent", {[](const ThemeData& t) { return t.colorScheme.onSecondary(); }}},
      {"backgroundSurface", {[](const ThemeData& t) { return t.colorScheme.surface(); },
                             [](const ThemeData& t) { return t.canvasColor; }}},
      {"backgroundElevated", {[](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest(); },
                              [](const ThemeData& t) { return t.cardColor; }}},
      {"backgroundPage", {[](const ThemeData& t) { return t.scaffoldBackgroundColor; }}},
      {"textMuted", {[](const ThemeData& t) { return t.colorScheme.onSurfaceVariant(); }}},
      {"border", {[](const ThemeData& t) { return t.colorScheme.outline(); },
                  [](const ThemeData& t) { return t.dividerColor; }}},
      {"borderSoft", {[](const ThemeData& t) { return t.colorScheme.outlineVariant(); }}},
      {"error", {[](const ThemeData& t) { return t.colorScheme.error(); }}},
      {"icon", {[](const ThemeData& t) { return *t.iconTheme.color; }}},
      {"iconMuted", {[](const ThemeData& t) { return *t.iconTheme.color; }}},
  };
  // A light colour, so the page stays light whatever the name.
  const Color given(0xFFE1C2A3);
  for (const Case& c : table) {
    const ThemeData theme = material(std::string(R"({"colors":{")") + c.name + R"(":"#E1C2A3"}})");
    for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(c.fields[i](theme), given) << c.name << " #" << i;
  }
  const ThemeData both = material(R"({"icon":"#010101","iconMuted":"#020202","onAccent":"#030303","onPrimary":"#040404"})");
  EXPECT_EQ(both.iconTheme.color, Color(0xFF010101));
  EXPECT_EQ(both.colorScheme.onSecondary(), Color(0xFF030303));
  EXPECT_EQ(material(R"({"primary":"#6750A4"})").colorScheme.secondary(),
            quillon::ColorScheme::fromSeed(Color(0xFF6750A4)).secondary())
      << "the scheme is generated from the primary seed";
  EXPECT_EQ(material(R"({"primary":"#6750A4"})").colorScheme.primary(), Color(0xFF6750A4));
}

TEST(ThemeDataMapper, FontWeights) {
  using language::TovikValue;
  struct Case {
    TovikValue value;
    std::optional<int> weight;
  };
  for (const Case& c : std::vector<Case>{{450, 400}, {700, 700}, {700.9, 700}, {100, 100}, {400, 400}, {1000, 400},
                                         {"bold", 700}, {"w300", 300}, {"heavy", 100}, {true, std::nullopt},
                                         {TovikValue(), std::nullopt}}) {
    std::optional<quillon::FontWeight> weight = TovikThemeDataMapper::fontWeight(c.value);
    EXPECT_EQ(weight ? std::optional(weight->value) : std::nullopt, c.weight) << language::tovikTextForm(c.value);
  }
}

TEST(ThemeDataMapper, NamedTextStylesAndTheFontFamily) {
  const ThemeData plain = material("{}");
  const ThemeData theme = material(R"({
      "typography": {"fontFamily": "Serif"},
      "textStyle": {"body": {"fontSize": "18", "color": "#102030", "fontWeight": 600},
                    "display": {"fontSize": "big", "letterSpacing": 2, "fontFamily": 7},
                    "heading": {"height": 1.25, "fontFamily": "Mono"},
                    "title": "not a style", "caption": {"fontWeight": "bold"}, "label": {"letterSpacing": 0.5}}})");
  EXPECT_EQ(theme.textTheme.bodySmall.fontFamily, "Serif");
  EXPECT_EQ(theme.primaryTextTheme.bodySmall.fontFamily, "Serif");
  for (const quillon::TextStyle* body : {&theme.textTheme.bodyLarge, &theme.textTheme.bodyMedium}) {
    EXPECT_EQ(body->fontSize, 18.0);
    EXPECT_EQ(body->color, Color(0xFF102030));
    EXPECT_EQ(body->fontWeight, quillon::FontWeight{600});
  }
  EXPECT_EQ(theme.textTheme.displayLarge.fontSize, plain.textTheme.displayLarge.fontSize) << "no number: kept";
  EXPECT_EQ(theme.textTheme.displayLarge.letterSpacing, 2.0);
  EXPECT_EQ(theme.textTheme.displayLarge.fontFamily, "Serif") << "a family that is no text is absent";
  EXPECT_EQ(theme.textTheme.headlineLarge.height, 1.25);
  EXPECT_EQ(theme.textTheme.headlineLarge.fontFamily, "Mono");
  EXPECT_EQ(theme.textTheme.titleLarge.fontSize, plain.textTheme.titleLarge.fontSize);
  EXPECT_EQ(theme.textTheme.labelSmall.fontWeight, quillon::FontWeight::bold());
  EXPECT_EQ(theme.textTheme.labelLarge.letterSpacing, 0.5);
  EXPECT_EQ(theme.textTheme.bodySmall.fontSize, plain.textTheme.bodySmall.fontSize);
}

TEST(ThemeDataMapper, MaterialOverrides) {
  const ThemeData theme = material(R"({"material": {
      "colorScheme": {"primaryContainer": "#000001", "secondaryContainer": "#000002", "tertiary": "#000003",
                      "surfaceTint": "#000004"},
      "appBar": {"backgroundColor": "#000005", "foregroundColor": "#000006"},
      "elevatedButton": {"backgroundColor": "#000007", "foregroundColor": "#000008"},
      "inputDecoration": {"fillColor": "#000009"},
      "card": {"color": "#00000A"},
      "navigationBar": {"backgroundColor": "#00000B", "indicatorColor": "#00000C"}}})");
  EXPECT_EQ(theme.colorScheme.primaryContainer(), Color(0xFF000001));
  EXPECT_EQ(theme.colorScheme.secondaryContainer(), Color(0xFF000002));
  EXPECT_EQ(theme.colorScheme.tertiary(), Color(0xFF000003));
  EXPECT_EQ(theme.colorScheme.surfaceTint(), Color(0xFF000004));
  EXPECT_EQ(theme.appBarTheme.backgroundColor, Color(0xFF000005));
  EXPECT_EQ(theme.appBarTheme.foregroundColor, Color(0xFF000006));
  EXPECT_EQ(theme.elevatedButtonTheme.style,
            quillon::ElevatedButton::styleFrom(Color(0xFF000007), Color(0xFF000008)));
  EXPECT_EQ(theme.inputDecorationTheme.fillColor, Color(0xFF000009));
  EXPECT_TRUE(theme.inputDecorationTheme.filled);
  EXPECT_EQ(theme.cardColor, Color(0xFF00000A));
  EXPECT_EQ(theme.cardTheme.color, Color(0xFF00000A));
  EXPECT_EQ(theme.navigationBarTheme.backgroundColor, Color(0xFF00000B));
  EXPECT_EQ(theme.navigationBarTheme.indicatorColor, Color(0xFF00000C));

  const ThemeData plain = material(R"({"backgroundElevated":"#ABCDEF"})");
  const ThemeData unchanged = material(R"({"backgroundElevated":"#ABCDEF","material":{"card":{},"inputDecoration":{},"appBar":5}})");
  EXPECT_EQ(unchanged, plain) << "overrides without their entries change nothing";
}

// What the views below a theme document see of their theme and icon colour.
struct ThemeDocumentSeen {
  ThemeData theme;
  quillon::IconThemeData icons;
};

ThemeDocumentSeen seenBelowThemeDocument(const std::string& json, const ThemeData& enclosing) {
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  ThemeDocumentSeen seen;
  auto probe = quillon::makeView<quillon::Builder>([&](quillon::BuildContext& context) {
    seen.theme = quillon::Theme::of(context);
    seen.icons = quillon::IconTheme::of(context);
    return quillon::SizedBox::shrink();
  });
  auto document = jsonMap(json);
  quillon::HeadlessHost host({50, 50});
  host.render(quillon::makeView<quillon::Theme>(enclosing, quillon::makeView<quillon::Builder>([&](quillon::BuildContext& c) {
    return applyTovikThemeDocument(c, document, probe);
  })));
  return seen;
}

TEST(ThemeDataMapper, ADocumentReplacesOnlyItsMembersAndKeepsItsIconColour) {
  ThemeData enclosing = ThemeData::light();
  enclosing.appBarTheme.backgroundColor = Color(0xFF123456);
  const ThemeDocumentSeen own = seenBelowThemeDocument(R"({"icon":"#010101","backgroundElevated":"#ABCDEF"})", enclosing);
  EXPECT_EQ(own.icons.color, Color(0xFF010101));
  EXPECT_EQ(own.theme.cardColor, Color(0xFFABCDEF));
  EXPECT_EQ(own.theme.appBarTheme.backgroundColor, Color(0xFF123456)) << "members the document does not map stay";
  const ThemeDocumentSeen plain = seenBelowThemeDocument(R"({"textPrimary":"#0A0B0C"})", enclosing);
  EXPECT_EQ(plain.icons.color, plain.theme.colorScheme.onSurface());
}

TEST(ThemeDataMapper, CupertinoThemeTakesItsSectionThenTheThemeColours) {
  const auto theme = TovikThemeDataMapper::cupertinoThemeFromDocument(jsonMap(R"({
      "brightness": "dark", "primary": "#000001", "onPrimary": "#000002", "backgroundPage": "#000003",
      "backgroundSurface": "#000004", "cupertino": {"primaryColor": "#0000A1", "barBackgroundColor": "#0000A4"}})"));
  EXPECT_EQ(theme.brightness, Brightness::dark);
  EXPECT_EQ(theme.primaryColor.resolve(Brightness::dark), Color(0xFF0000A1));
  EXPECT_EQ(theme.primaryContrastingColor.resolve(Brightness::dark), Color(0xFF000002));
  EXPECT_EQ(theme.scaffoldBackgroundColor.resolve(Brightness::light), Color(0xFF000003));
  EXPECT_EQ(theme.barBackgroundColor.resolve(Brightness::dark), Color(0xFF0000A4));
  EXPECT_EQ(theme.textStyle, quillon::CupertinoThemeData().textStyle);
}

}  // namespace
}  // namespace tovik::render
