/*
 * Tests theming from colour values up to painted pixels. The scheme and theme data tests compare
 * plain values, while the theme and material tests render into a headless host and use Builder
 * callbacks to record what a descendant sees. The ink tests send pointer events, step a fake clock
 * by 16 ms at a time and read pixels or the painted area back. In those, the clock, loop, binding
 * and host are created in that order, since the loop needs the clock and the binding needs the
 * loop.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/captured_themes.h"
#include "quillon/theme/color_scheme.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/theme/seed/color_science.h"
#include "quillon/theme/seed/hct.h"
#include "quillon/theme/theme.h"
#include "quillon/theme/widget_state.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

// Allows each colour channel to differ by `tolerance`, because generated colours pass through
// floating point and rounding: with 2, an expected 0x65 accepts 0x63 to 0x67. Alpha must match
// exactly.
void expectNear(Color actual, Color expected, int tolerance = 2) {
  EXPECT_LE(std::abs(actual.red() - expected.red()), tolerance) << std::hex << actual.value << " vs " << expected.value;
  EXPECT_LE(std::abs(actual.green() - expected.green()), tolerance) << std::hex << actual.value << " vs " << expected.value;
  EXPECT_LE(std::abs(actual.blue() - expected.blue()), tolerance) << std::hex << actual.value << " vs " << expected.value;
  EXPECT_EQ(actual.alpha(), expected.alpha());
}

TEST(ColorScheme, UnsetRolesDeriveFromTheRolesThatAreSet) {
  ColorScheme s = ColorScheme::light();
  EXPECT_EQ(s.primary(), Color(0xFF6200EE));
  EXPECT_EQ(s.surface(), colors::white);
  // From here on, roles that light() leaves unset are read through the role they fall back to.
  EXPECT_EQ(s.primaryContainer(), s.primary());
  EXPECT_EQ(s.tertiary(), s.secondary());
  EXPECT_EQ(s.surfaceContainerHighest(), s.surface());
  EXPECT_EQ(s.onSurfaceVariant(), s.onSurface());
  EXPECT_EQ(s.inverseSurface(), s.onSurface());
  EXPECT_EQ(s.shadow(), colors::black);
  EXPECT_EQ(s.surfaceTint(), s.primary());
  // A role set later carries into what derives from it.
  s.set(ColorRole::secondary, Color(0xFF00FF00));
  // Tertiary is still unset, so its relatives reach past it to the secondary roles.
  EXPECT_EQ(s.color(ColorRole::onTertiaryContainer), s.onSecondary());
  EXPECT_EQ(s.color(ColorRole::tertiaryFixedDim), Color(0xFF00FF00));
  s.set(ColorRole::tertiary, Color(0xFF0000FF));
  // Now that tertiary has its own value, its container follows it and no longer the green of
  // secondary.
  EXPECT_EQ(s.color(ColorRole::tertiaryContainer), Color(0xFF0000FF));
  // explicitColor answers only for a role that was set itself, so a derived role stays empty here
  // although color() gives a value.
  EXPECT_FALSE(s.explicitColor(ColorRole::tertiaryContainer));

  const ColorScheme d = ColorScheme::dark();
  EXPECT_EQ(d.brightness(), Brightness::dark);
  EXPECT_EQ(d.primary(), Color(0xFFBB86FC));
  EXPECT_EQ(d.surface(), Color(0xFF121212));
  EXPECT_EQ(d.outline(), colors::white);  // the legacy on-background

  EXPECT_EQ(colorRoleName(ColorRole::surfaceContainerLowest), "surfaceContainerLowest");
  EXPECT_EQ(colorRoleFromName("surfaceTint"), ColorRole::surfaceTint);
  // An unknown name gives nullopt and not some default role, so callers can tell the two apart.
  EXPECT_EQ(colorRoleFromName("background"), std::nullopt);
}

TEST(ColorScheme, HctKeepsHueAndToneThroughARoundTrip) {
  for (Color c : {Color(0xFF6750A4), Color(0xFF2196F3), Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF123456),
                  Color(0xFF808080)}) {
    // Splits the colour into hue, chroma and tone and solves back to RGB. One step per channel is
    // allowed for rounding.
    const seed::Hct h = seed::Hct::fromArgb(c.value);
    expectNear(Color(seed::Hct::from(h.hue(), h.chroma(), h.tone()).toArgb()), c, 1);
  }
  // Tone is the L* scale, which runs from 0 for black to 100 for white.
  EXPECT_NEAR(seed::lstarFromArgb(colors::white.value), 100.0, 1e-6);
  EXPECT_NEAR(seed::lstarFromArgb(colors::black.value), 0.0, 1e-6);
  // Asking for more chroma than sRGB holds keeps hue and tone and gives up chroma.
  const double hue = seed::Hct::fromArgb(0xFF2196F3).hue();
  const std::uint32_t fitted = seed::Hct::from(hue, 200.0, 50.0).toArgb();
  // The fitted colour has been rounded to 8-bit channels, so tone and hue are compared within a
  // margin.
  EXPECT_NEAR(seed::lstarFromArgb(fitted), 50.0, 0.5);
  EXPECT_NEAR(seed::Hct::fromArgb(fitted).hue(), hue, 2.0);
}

TEST(ColorScheme, FromSeedGivesTheTonalSpotScheme) {
  const ColorScheme light = ColorScheme::fromSeed(Color(0xFF6750A4));
  // The seed itself is not used as the primary colour: 6750A4 yields a primary near 65558F.
  expectNear(light.primary(), Color(0xFF65558F));
  expectNear(light.onPrimary(), colors::white);
  expectNear(light.primaryContainer(), Color(0xFFE9DDFF));
  expectNear(light.secondary(), Color(0xFF625B71));
  expectNear(light.tertiary(), Color(0xFF7E5260));
  expectNear(light.error(), Color(0xFFBA1A1A));
  expectNear(light.surface(), Color(0xFFFDF7FF));
  EXPECT_EQ(light.surfaceTint(), light.primary());
  // The same seed with dark brightness gives a light primary on a near-black surface.
  const ColorScheme dark = ColorScheme::fromSeed(Color(0xFF6750A4), Brightness::dark);
  EXPECT_EQ(dark.brightness(), Brightness::dark);
  expectNear(dark.primary(), Color(0xFFCFBDFE));
  expectNear(dark.surface(), Color(0xFF141218));
  // Every role of a generated scheme is set, none derived.
  for (int i = 0; i < kColorRoleCount; ++i) EXPECT_TRUE(light.explicitColor(ColorRole(i))) << i;
}

TEST(ThemeData, LegacyColoursAndTextComeFromTheScheme) {
  const ThemeData t = ThemeData::fromSeed(Color(0xFF2196F3), Brightness::dark);
  EXPECT_EQ(t.brightness, Brightness::dark);
  EXPECT_EQ(t.scaffoldBackgroundColor, t.colorScheme.surface());
  EXPECT_EQ(t.canvasColor, t.colorScheme.surface());
  EXPECT_EQ(t.dividerColor, t.colorScheme.outlineVariant());
  // In this dark theme the legacy primaryColor is the surface colour, not the scheme's primary.
  EXPECT_EQ(t.primaryColor, t.colorScheme.surface());
  EXPECT_EQ(t.textTheme.bodyMedium.color, t.colorScheme.onSurface());
  EXPECT_EQ(t.textTheme.displayLarge.fontSize, 57.0);
  EXPECT_EQ(t.textTheme.labelSmall.fontWeight, FontWeight{500});
  // A multiple of the font size, not a length; the value is optional, hence the dereference.
  EXPECT_DOUBLE_EQ(*t.textTheme.bodyLarge.height, 1.5);
  EXPECT_EQ(t.visualDensity, VisualDensity::compact());
  // light() is the seeded scheme for this blue, not ColorScheme::light() with its fixed colours.
  EXPECT_EQ(ThemeData::light().colorScheme, ColorScheme::fromSeed(Color(0xFF2196F3)));
}

TEST(CupertinoTheme, DynamicColoursResolveForBrightnessContrastAndElevation) {
  const CupertinoDynamicColor& bg = cupertino_colors::systemBackground;
  EXPECT_EQ(bg.resolve(Brightness::light), colors::white);
  EXPECT_EQ(bg.resolve(Brightness::dark), colors::black);
  // Elevation matters in the dark: the base level is pure black, the raised one a dark grey.
  EXPECT_EQ(bg.resolve(Brightness::dark, ContrastLevel::normal, InterfaceElevation::elevated), Color(0xFF1C1C1E));
  EXPECT_EQ(cupertino_colors::systemBlue.resolve(Brightness::light, ContrastLevel::high), Color(0xFF0040DD));

  CupertinoThemeData data;
  // No brightness is set on `data`, so the one passed in decides, and the text and action colours
  // follow it.
  const auto followPlatform = data.resolve(Brightness::dark);
  EXPECT_EQ(followPlatform.brightness, Brightness::dark);
  EXPECT_EQ(followPlatform.primaryColor, Color(0xFF0A84FF));
  EXPECT_EQ(followPlatform.textStyle.color, colors::white);
  EXPECT_EQ(followPlatform.actionTextStyle.color, Color(0xFF0A84FF));
  // A brightness set on the data beats the one passed in: asked for dark, it still resolves to the
  // white background.
  data.brightness = Brightness::light;
  EXPECT_EQ(data.resolve(Brightness::dark).scaffoldBackgroundColor, colors::white);
}

TEST(Theme, DescendantsReadTheNearestThemeAndCapturedThemesCarryIt) {
  HeadlessHost host({50, 50});
  ThemeData outer = ThemeData::light();
  // Different card colours tell which of the two themes a descendant has read.
  outer.cardColor = Color(0xFF111111);
  ThemeData inner = outer;
  inner.cardColor = Color(0xFF222222);
  // Filled in while the tree builds. These pointers belong to that tree, so they are used only
  // before the next render replaces it.
  Element* innerContext = nullptr;
  Element* outerContext = nullptr;
  Color seen;
  auto leaf = std::make_shared<Builder>([&](BuildContext& c) {
    innerContext = &c;
    seen = Theme::of(c).cardColor;
    return SizedBox::shrink();
  });
  host.render(std::make_shared<Theme>(outer, std::make_shared<Builder>([&](BuildContext& c) {
    outerContext = &c;
    return std::make_shared<Theme>(inner, makeView<CupertinoTheme>(CupertinoThemeData{}, leaf));
  })));
  EXPECT_EQ(seen, Color(0xFF222222));
  // The tree holds no separate IconTheme, so this checks that a Theme supplies one to its
  // descendants as well.
  EXPECT_EQ(IconTheme::of(*innerContext).color, inner.iconTheme.color);

  // Captured up to the outer builder, only the inner themes come along.
  CapturedThemes captured = CapturedThemes::capture(*innerContext, outerContext);
  Color carried;
  bool hasCupertino = false;
  // This replaces the tree the themes were captured from, so the wrapped builder can see them only
  // through `captured`.
  host.render(captured.wrap(std::make_shared<Builder>([&](BuildContext& c) {
    carried = Theme::of(c).cardColor;
    hasCupertino = CupertinoTheme::maybeDataOf(c) != nullptr;
    return SizedBox::shrink();
  })));
  EXPECT_EQ(carried, Color(0xFF222222));
  EXPECT_TRUE(hasCupertino);
  // Without any theme the default light theme answers.
  host.render(std::make_shared<Builder>([&](BuildContext& c) {
    carried = Theme::of(c).cardColor;
    return SizedBox::shrink();
  }));
  EXPECT_EQ(carried, ThemeData::light().cardColor);
}

TEST(Material, SurfaceTintGrowsWithElevation) {
  const Color surface = colors::white, tint = Color(0xFF0000FF);
  // Zero elevation and a transparent tint each leave the surface exactly as it was.
  EXPECT_EQ(Material::applySurfaceTint(surface, tint, 0), surface);
  EXPECT_EQ(Material::applySurfaceTint(surface, colors::transparent, 6), surface);
  // A blue tint over white lowers red and green and leaves blue at 255, so less red means more
  // tint.
  const Color low = Material::applySurfaceTint(surface, tint, 1);
  const Color high = Material::applySurfaceTint(surface, tint, 12);
  EXPECT_LT(high.red(), low.red());
  EXPECT_EQ(high.blue(), 0xFF);
  // At elevation 12 the tint has 14 percent opacity: 255 * 0.86 = 219.3, give or take rounding.
  EXPECT_NEAR(high.red(), 255 * (1 - 0.14), 1.5);
}

TEST(Material, TextOnTheSheetTakesTheBodyStyleOfTheTheme) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 200});
  ThemeData theme = ThemeData::light();
  // Changes the body style away from the stock theme, so a match shows that it came from this one.
  theme.textTheme.bodyMedium.height = 1.5;
  TextStyle onSheet, offSheet;
  // The builder writes through a reference when it is built, so `into` must outlive the render.
  auto probe = [](TextStyle& into) {
    return std::make_shared<Builder>([&into](BuildContext& c) {
      into = DefaultTextStyle::of(c).style;
      return SizedBox::shrink();
    });
  };
  // Both probes sit under the same Theme but only the second is on a Material, so the empty style
  // of the first shows that Theme alone sets no default text style.
  ViewList sheets{probe(offSheet), std::make_shared<Material>(probe(onSheet))};
  host.render(std::make_shared<Theme>(theme, makeView<Column>(std::move(sheets))));
  EXPECT_EQ(onSheet, theme.textTheme.bodyMedium);
  EXPECT_EQ(offSheet, TextStyle{});
}

TEST(InkWell, ASplashSpreadsFromTheTouchPointConfirmsAndFades) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 200});
  int taps = 0;
  auto well = std::make_shared<InkWell>(std::make_shared<SizedBox>(100.0, 100.0));
  well->onTap = [&] { ++taps; };
  well->splashColor = Color(0xFFFF0000);
  // With highlight and hover invisible, any red in a pixel can come only from the splash.
  well->highlightColor = colors::transparent;
  well->hoverColor = colors::transparent;
  auto material = std::make_shared<Material>(makeView<Align>(Alignment::topLeft(), well));
  material->color = colors::white;
  host.render(material);
  // Advances in whole 16 ms steps and rounds up: 200 ms takes 13 steps, so 208 ms pass, while 112
  // ms is exactly 7. One big jump would not give the animation its frames in between.
  auto frames = [&](std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 16ms) clock.advance(16ms);
  };
  const auto at = [&](int x, int y) { return host.frame().pixelAt(x, y); };
  EXPECT_EQ(at(30, 30), colors::white);

  host.sendPointer(PointerChange::down, {30, 30});
  frames(200ms);
  // Unconfirmed, the splash grows slowly: the touch point is red, the far corner not yet.
  EXPECT_EQ(at(30, 30), Color(0xFFFF0000));
  EXPECT_EQ(at(95, 95), colors::white);
  EXPECT_EQ(at(150, 150), colors::white);  // outside the well: never

  host.sendPointer(PointerChange::up, {30, 30});
  // The tap is reported on release itself, before any further frame runs.
  EXPECT_EQ(taps, 1);
  frames(112ms);
  // Confirmed, it spreads over the whole well while fading.
  const Color spreading = at(95, 95);
  // The splash is part-way through fading here, so its exact colour is not fixed; more red than
  // green is enough to show red ink over white.
  EXPECT_GT(spreading.red(), spreading.green());
  EXPECT_EQ(at(150, 150), colors::white);
  frames(300ms);
  EXPECT_EQ(at(30, 30), colors::white);
  EXPECT_EQ(at(95, 95), colors::white);
}

// While the splash spreads and fades, a frame paints the well's area alone; the rest of the frame
// is left as it was.
TEST(InkWell, TheSplashRepaintsOnlyTheWellsArea) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 200});
  auto well = std::make_shared<InkWell>(std::make_shared<SizedBox>(100.0, 100.0));
  well->onTap = [] {};
  well->splashColor = Color(0xFFFF0000);
  well->highlightColor = colors::transparent;
  well->hoverColor = colors::transparent;
  auto material = std::make_shared<Material>(makeView<Align>(Alignment::topLeft(), well));
  material->color = colors::white;
  host.render(material);
  const auto painted = [&] { return binding.lastPaintedArea(host.viewId()); };
  // Pressing starts the splash, and the two steps after it let at least one animation frame paint.
  host.sendPointer(PointerChange::down, {30, 30});
  clock.advance(16ms);
  clock.advance(16ms);
  // The painted area is the whole 100 by 100 box, although the splash itself is still small, and
  // not the 200 by 200 frame.
  EXPECT_EQ(painted(), Rect::fromLTWH(0, 0, 100, 100)) << "spreading";
  host.sendPointer(PointerChange::up, {30, 30});
  clock.advance(16ms);
  clock.advance(16ms);
  EXPECT_EQ(painted(), Rect::fromLTWH(0, 0, 100, 100)) << "confirmed and fading";
  // 40 steps are 640 ms, long enough for the fade to finish.
  for (int i = 0; i < 40; ++i) clock.advance(16ms);
  EXPECT_EQ(host.frame().pixelAt(30, 30), colors::white) << "gone once faded";
}

// A well that leaves the tree while its hover highlight still fades in: the highlight's animation
// goes on ticking after the well's box is freed, and must not reach back to it.
TEST(InkWell, AHighlightStillFadingWhenItsWellLeavesTouchesNothingOfIt) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({200, 200});
  auto well = std::make_shared<InkWell>(std::make_shared<SizedBox>(100.0, 100.0));
  well->onTap = [] {};
  well->hoverColor = Color(0xFFFF0000);
  auto material = std::make_shared<Material>(makeView<Align>(Alignment::topLeft(), well));
  material->color = colors::white;
  host.render(material);
  host.sendPointer(PointerChange::hover, {30, 30});
  // One step starts the hover highlight and leaves it unfinished when the well is taken out.
  clock.advance(16ms);
  // The same tree with a plain box of equal size in the well's place, so that the well is what
  // leaves.
  auto without = std::make_shared<Material>(makeView<Align>(Alignment::topLeft(), std::make_shared<SizedBox>(100.0, 100.0)));
  without->color = colors::white;
  host.render(without);
  // Another 480 ms of ticks after the removal; the pixel must stay white, with no hover red
  // painted by the departed well.
  for (int i = 0; i < 30; ++i) clock.advance(16ms);
  EXPECT_EQ(host.frame().pixelAt(30, 30), colors::white);
}

TEST(InkWell, WithoutCallbacksItShowsNoInk) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  WidgetsQuillonBinding binding(&loop);
  HeadlessHost host({100, 100});
  // Fills the whole material, so the press in the middle is surely inside the well, yet no
  // callback is set to make it respond.
  auto well = std::make_shared<InkWell>(SizedBox::expand());
  well->splashColor = Color(0xFFFF0000);
  auto material = std::make_shared<Material>(well);
  material->color = colors::white;
  host.render(material);
  host.sendPointer(PointerChange::down, {50, 50});
  // 160 ms with the pointer still down, so ink would have had time to appear.
  for (int i = 0; i < 10; ++i) clock.advance(16ms);
  EXPECT_EQ(host.frame().pixelAt(50, 50), colors::white);
  // Ends the press so that no pointer is left down when the host goes away.
  host.sendPointer(PointerChange::up, {50, 50});
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(WidgetStateProperty, TheFirstMatchingEntryWinsAndAnAnyStateEntryCatchesTheRest) {
  using P = WidgetStateProperty<int>;
  // Entries are tried in the order written, so the nullopt entry, which matches any states, has to
  // come last or it would hide those after it.
  const P p({{WidgetState::disabled, 1}, {WidgetState::pressed, 2}, {WidgetState::hovered, 3}, {std::nullopt, 9}});
  // Both pressed and hovered have entries; pressed is listed earlier, so 2 is chosen over 3.
  EXPECT_EQ(p.resolve({WidgetState::pressed, WidgetState::hovered}), 2);
  EXPECT_EQ(p.resolve({WidgetState::disabled, WidgetState::pressed}), 1);
  EXPECT_EQ(p.resolve({WidgetState::focused}), 9);
  // An empty set of states matches no named entry and falls through to the catch-all.
  EXPECT_EQ(p.resolve({}), 9);
  const P onlyHovered({{WidgetState::hovered, 3}});
  EXPECT_EQ(onlyHovered.resolve({WidgetState::hovered}), 3);
  // Without a catch-all the result is nullopt, so "no entry matched" stays distinct from a value
  // of 0.
  EXPECT_EQ(onlyHovered.resolve({WidgetState::pressed}), std::nullopt);
  EXPECT_EQ(P::all(5).resolve({WidgetState::selected}), 5);
  WidgetStates states{WidgetState::hovered};
  // Removing the last state must leave a set that counts as empty.
  states.remove(WidgetState::hovered);
  EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace quillon
