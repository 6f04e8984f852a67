/*
 * Checks the design system panel at two levels: first the plain functions that turn kit data into
 * colours, labels and menu entries, then the panel itself in a headless window. PanelWindow plays
 * the part of the kit storage. The panel's callbacks answer at once from its fields and record
 * what was asked, so a test sets `applied` and `stale`, calls show() and then looks for texts in
 * the element tree. Time comes from a fake clock, which must be advanced before the effect of a
 * tap can be seen.
 */
#include "editor_ui/design_system/design_system_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "editor_ui/design_system/design_system_values.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/brandkit/brand_number.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/foundation/locale.h"
#include "quillon/navigation/material_page_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/tests/buttons_test_support.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"
#include "quillon/views/text_views.h"

namespace tovik::editor_ui {
namespace design_system_panel_test {

using namespace std::chrono_literals;
namespace qt = quillon::testing;
using project::BrandNumber;
using project::BrandSizeToken;

TEST(DesignSystemValues, HexTextsReadAndWriteAsThePanelShowsThem) {
  EXPECT_EQ(designSystemParseHex("FF0000"), 0xFFFF0000u);
  EXPECT_EQ(designSystemParseHex("#80FF0000"), 0x80FF0000u);
  // Six or eight hex digits are needed, with or without "#". "0x112233" has eight characters, but
  // its x is not a digit.
  for (const char* bad : {"", "#", "#FFF", "GG0000", "#1234567", "0x112233"})
    EXPECT_FALSE(designSystemParseHex(bad)) << bad;
  EXPECT_FALSE(designSystemParseHex(std::nullopt));
  EXPECT_EQ(designSystemHexOf(0xFFFF0000), "#FF0000");
  EXPECT_EQ(designSystemHexOf(0x80FF0000), "#80FF0000");
  EXPECT_EQ(designSystemShadowColor(" #11223344 "), 0x11223344u);
  EXPECT_EQ(designSystemShadowColor("102030"), 0xFF102030u);
  // An unreadable shadow colour gives a faint black instead of nothing. Its alpha is 0x22, or 34,
  // whereas .2 of 255 would be 51, so the text was not parsed.
  EXPECT_EQ(designSystemShadowColor("rgba(0,0,0,.2)"), 0x22000000u);
}

// "brand" has one of the two values and "night" the other, so both brightnesses must give the same
// list in the kit's order; "broken" has two values, neither readable.
TEST(DesignSystemValues, KitColoursFallBackToTheirOtherValueAndUnreadableOnesAreLeftOut) {
  BrandKitView kit;
  kit.colors = {{"brand", std::nullopt, "#FF0000", std::nullopt},
                {"night", std::nullopt, std::nullopt, "80FF0000"},
                {"broken", std::nullopt, "teal", "teal"}};
  const std::vector<DesignSystemColorEntry> light{{0xFFFF0000, "brand"}, {0x80FF0000, "night"}};
  EXPECT_EQ(designSystemKitColors(kit, false), light);
  EXPECT_EQ(designSystemKitColors(kit, true), light);
}

TEST(DesignSystemValues, SizeTokensAndTextStylesDescribeThemselves) {
  const BrandSizeToken perClass{project::BrandNumberMap{{"compact", BrandNumber::whole(8)},
                                                        {"medium", BrandNumber::whole(12)},
                                                        {"expanded", BrandNumber::whole(16)}}};
  // 16 is both the "expanded" value and the largest; the "huge" case below tells these apart,
  // giving 0 although its map holds 3.
  EXPECT_EQ(designSystemSizeRepr(perClass), 16);
  EXPECT_EQ(designSystemSizeLabel(perClass), "8\u00B712\u00B716px");
  const BrandSizeToken half{BrandNumber::real(0.5)};
  EXPECT_EQ(designSystemSizeRepr(half), 0.5);
  EXPECT_EQ(designSystemSizeLabel(half), "0.5px");
  const BrandSizeToken odd{project::BrandNumberMap{{"huge", BrandNumber::whole(3)}}};
  EXPECT_EQ(designSystemSizeRepr(odd), 0);
  EXPECT_EQ(designSystemSizeLabel(odd), "\u2014");

  const BrandKitTextStyleSpec display{.name = "display", .size = 36, .weight = 650};
  // The sample is drawn smaller than the style's real 36, while the descriptor still states the
  // true size.
  EXPECT_EQ(designSystemSampleSize(display.size), 22);
  // 650 is sampled at 400 but described as 650; a missing weight is described as 400.
  EXPECT_EQ(designSystemSampleWeight(display.weight), 400);
  EXPECT_EQ(designSystemSampleWeight(700), 700);
  EXPECT_EQ(designSystemSampleWeight(std::nullopt), 400);
  EXPECT_EQ(designSystemStyleDescriptor(display), "36px \u00B7 650");
  EXPECT_EQ(designSystemStyleDescriptor({.name = "body", .size = 15.5}), "15.5px \u00B7 400");
}

// The flags say whether a kit is applied and whether the texts are Russian. A kit's entry carries
// its id after "apply:", and the divider appears only when there are kits above it.
TEST(DesignSystemMenu, EntriesApplyKitsThenCreateAndDetachOnlyWhenAKitIsApplied) {
  using E = DesignSystemMenuEntry;
  EXPECT_EQ(designSystemMenuEntries({}, false, false), (std::vector<E>{{"Create Brand Kit", "create"}}));
  EXPECT_EQ(designSystemMenuEntries({}, true, true),
            (std::vector<E>{{"Создать Brand Kit", "create"}, {"Отвязать кит", "detach"}}));
  EXPECT_EQ(designSystemMenuEntries({{"kits/ocean", "Ocean"}}, true, false),
            (std::vector<E>{{"Ocean", "apply:kits/ocean"},
                            {"", "", true},
                            {"Create Brand Kit", "create"},
                            {"Detach kit", "detach"}}));
}

// The panel in a 360×900 studio window, with the kit operations it was given recorded.
struct PanelWindow {
  // The loop refers to the clock and the binding to the loop, so they are declared in that order
  // and destroyed in reverse.
  base::FakeClock clock;
  base::EventLoop loop{clock};
  quillon::WidgetsQuillonBinding binding{&loop};
  quillon::HeadlessHost host{{360, 900}};
  std::optional<BrandKitView> applied;
  bool stale = false;
  int loads = 0, refreshes = 0;
  std::vector<std::string> appliedIds;

  // The callbacks read `applied` and `stale` when they are called, so a test can change the
  // answers while the panel is open.
  std::shared_ptr<DesignSystemPanel> panel() {
    return std::make_shared<DesignSystemPanel>(
        [] {
          return base::makeReadyFuture(std::vector<BrandKitOption>{{"kits/ocean", "Ocean"}});
        },
        [this] {
          ++loads;
          return base::makeReadyFuture(applied);
        },
        [this](const std::string& id) {
          appliedIds.push_back(id);
          return base::makeReadyFuture();
        },
        [] { return base::makeReadyFuture(); }, [this] { return base::makeReadyFuture(stale); },
        [this] {
          ++refreshes;
          return base::makeReadyFuture();
        });
  }
  void show(const project::TovikEditorTheme& theme, const char* language = "en") {
    auto p = panel();
    auto navigator = std::make_shared<quillon::Navigator>([p](const quillon::RouteSettings&) {
      return std::make_unique<quillon::MaterialPageRoute>([p](quillon::BuildContext&) { return p; });
    });
    host.setRootView(quillon::makeView<quillon::Theme>(
        theme.toThemeData(),
        quillon::makeView<EditorLocalizationsScope>(lookupEditorLocalizations({language, ""}), navigator)));
    settle();
  }
  void settle(std::chrono::milliseconds total = 500ms) {
    // Time moves in 16 ms steps so that animations run frame by frame; the default 500 ms takes 32
    // steps and ends at 512.
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  }
  quillon::Element& root() { return *host.binding().rootElement(host.viewId()); }
  // Finds the first text that matches in full; null means it is not shown, which the tests check
  // for as well.
  quillon::Element* text(const std::string& data) {
    for (auto* e : qt::elementsOf<quillon::Text>(root()))
      if (static_cast<const quillon::Text&>(e->view()).data == data) return e;
    return nullptr;
  }
  void tapText(const std::string& data) {
    quillon::Element* e = text(data);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_NE(e, nullptr) << data;
    host.tap(qt::globalRect(*e).center());
    settle();
  }
};

// No kit is applied, so the studio's own tokens fill the sections and the components section is
// missing.
TEST(DesignSystemPanelView, WithoutAKitItShowsTheStudioTokensInTheChosenBrightness) {
  PanelWindow window;
  window.show(project::TovikEditorTheme::light());
  for (const char* shown : {"Choose Brand Kit", "COLORS", "TYPOGRAPHY", "SPACING", "RADII", "SHADOWS",
                            "rad-pill", "\u221E", "sp-11", "2xl", "shadow-drawer"})
    EXPECT_NE(window.text(shown), nullptr) << shown;
  EXPECT_EQ(window.text("COMPONENTS"), nullptr);
  EXPECT_EQ(window.text("Brand Kit updated"), nullptr);
  const auto& light = project::TovikEditorTheme::light().colors;
  const auto& dark = project::TovikEditorTheme::dark().colors;
  EXPECT_NE(window.text(designSystemHexOf(light.backgroundPage)), nullptr);
  window.host.frame().writePng(std::string(::testing::TempDir()) + "/design_system_panel_light.png");

  window.tapText("Dark");
  EXPECT_NE(window.text(designSystemHexOf(dark.backgroundPage)), nullptr);
  // The light value must be gone as well, which shows that the list was replaced and not added to.
  EXPECT_EQ(window.text(designSystemHexOf(light.backgroundPage)), nullptr);
  // The panel's own chrome keeps the studio theme's colours.
  EXPECT_EQ(window.host.frame().pixelAt(350, 890), quillon::Color(light.backgroundSurface));
}

TEST(DesignSystemPanelView, AStaleKitOffersARefreshThatReloadsAndTheMenuAppliesKits) {
  PanelWindow window;
  BrandKitView kit;
  kit.name = "Ocean";
  kit.colors = {{"brand", std::nullopt, "#0066FF", std::nullopt}};
  kit.textStyles = {{.name = "display", .size = 36, .weight = 650}};
  kit.components = {{"Title", true}};
  window.applied = kit;
  window.stale = true;
  window.show(project::TovikEditorTheme::dark(), "ru");
  EXPECT_NE(window.text("Ocean"), nullptr);
  EXPECT_NE(window.text("Brand Kit обновлён"), nullptr);
  EXPECT_NE(window.text("36px \u00B7 650"), nullptr);
  EXPECT_NE(window.text("$Title"), nullptr);
  EXPECT_NE(window.text("#0066FF"), nullptr);
  EXPECT_NE(window.text("rad-pill"), nullptr);  // the kit has no radii: the studio's show
  window.host.frame().writePng(std::string(::testing::TempDir()) + "/design_system_panel_dark.png");

  const int loadsBefore = window.loads;
  // Cleared before the tap, so that the check after the refresh finds the kit up to date and the
  // notice goes.
  window.stale = false;
  window.tapText("Обновить");
  EXPECT_EQ(window.refreshes, 1);
  // Compared with the count before the tap, because how often the panel loads while opening is not
  // what is tested.
  EXPECT_EQ(window.loads, loadsBefore + 1);
  EXPECT_EQ(window.text("Brand Kit обновлён"), nullptr);

  window.tapText("Ocean");
  // The detach entry belongs to the menu, so finding it proves that the menu is open before the
  // next tap.
  ASSERT_NE(window.text("Отвязать кит"), nullptr);
  window.tapText("Ocean");  // the menu's entry, drawn above the selector
  // The callback receives the kit's id, without the name or the menu's "apply:" prefix.
  EXPECT_EQ(window.appliedIds, (std::vector<std::string>{"kits/ocean"}));
}

}  // namespace design_system_panel_test
}  // namespace tovik::editor_ui
