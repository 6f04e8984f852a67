/*
 * Checks how the studio's editor theme travels inside the toolkit's theme and can be found again
 * from a build context. toThemeData maps the palette to the toolkit's roles and attaches the
 * editor theme as an extension; of and maybeOf look that extension up during a build. lookUpUnder
 * renders a small probe view to obtain a real context, as the lookups cannot run without one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::project {
namespace design_editor_theme_data_test {

// What `of` and `maybeOf` answer below a toolkit theme (none: no theme at all).
struct EditorThemeLookup {
  std::optional<TovikEditorTheme> of;
  std::optional<TovikEditorTheme> maybe;
};

// The probe writes its answers into seen through a captured reference, so they are there only
// after render has built the view. The host is headless and its size has no bearing on the lookup.
EditorThemeLookup lookUpUnder(std::optional<quillon::ThemeData> theme) {
  EditorThemeLookup seen;
  quillon::HeadlessHost host({40, 40});
  quillon::ViewRef probe = quillon::makeView<quillon::Builder>([&](quillon::BuildContext& context) {
    seen.of = TovikEditorTheme::of(context);
    // maybeOf returns a pointer that is null when no editor theme is found. The value is copied
    // because seen outlives the host and its views.
    if (const TovikEditorTheme* found = TovikEditorTheme::maybeOf(context)) seen.maybe = *found;
    return quillon::SizedBox::expand();
  });
  host.render(theme ? quillon::makeView<quillon::Theme>(*theme, probe) : probe);
  return seen;
}

// Without the extension, or without any theme, of falls back to the dark editor theme while
// maybeOf reports nothing. Callers that must tell a real dark theme from the fallback need
// maybeOf.
TEST(EditorThemeData, TheStudioThemeTravelsWithTheToolkitTheme) {
  const auto plain = lookUpUnder(quillon::ThemeData::light());
  EXPECT_EQ(*plain.of, TovikEditorTheme::dark());
  EXPECT_FALSE(plain.maybe);
  EXPECT_FALSE(lookUpUnder(std::nullopt).maybe);
  EXPECT_EQ(*lookUpUnder(std::nullopt).of, TovikEditorTheme::dark());
  const auto light = lookUpUnder(TovikEditorTheme::light().toThemeData());
  ASSERT_TRUE(light.maybe);
  EXPECT_EQ(*light.maybe, TovikEditorTheme::light());
  EXPECT_EQ(*light.of, TovikEditorTheme::light());
}

// Compares roles with palette fields and not with fixed colours, so the palette may change freely
// but the mapping may not.
TEST(EditorThemeData, ThePaletteFillsTheToolkitRoles) {
  const TovikEditorTheme& dark = TovikEditorTheme::dark();
  const quillon::ThemeData data = dark.toThemeData();
  const TovikColors& c = dark.colors;
  EXPECT_EQ(data.brightness, quillon::Brightness::dark);
  EXPECT_TRUE(data.useMaterial3);
  EXPECT_EQ(data.colorScheme.primary(), quillon::Color(c.primary));
  EXPECT_EQ(data.colorScheme.onPrimary(), quillon::Color(0xFFFFFFFF));
  EXPECT_EQ(data.colorScheme.secondary(), quillon::Color(c.accent));
  EXPECT_EQ(data.colorScheme.surface(), quillon::Color(c.backgroundSurface));
  EXPECT_EQ(data.colorScheme.onSurface(), quillon::Color(c.textPrimary));
  EXPECT_EQ(data.colorScheme.surfaceContainerHighest(), quillon::Color(c.backgroundElevated));
  EXPECT_EQ(data.colorScheme.outlineVariant(), quillon::Color(c.borderSoft));
  EXPECT_EQ(data.scaffoldBackgroundColor, quillon::Color(c.backgroundPage));
  EXPECT_EQ(data.canvasColor, quillon::Color(c.backgroundPage));
  EXPECT_EQ(data.dividerColor, quillon::Color(c.border));
  EXPECT_EQ(data.iconTheme.color, quillon::Color(c.textMuted));
  // The single extension is the editor theme itself, which the lookups above rely on.
  EXPECT_EQ(data.extensions.size(), 1u);
  EXPECT_EQ(TovikEditorTheme::light().toThemeData().brightness, quillon::Brightness::light);
  // Themes compare by their extensions' values.
  EXPECT_EQ(data, dark.toThemeData());
  EXPECT_NE(data, TovikEditorTheme::light().toThemeData());
}

// The theme does not mix colours: below 0.5 the result is the start theme, from 0.5 on the target.
// An extension of another type cannot be a target, so even 0.9 keeps the start.
TEST(EditorThemeData, BlendingTheExtensionSwitchesAtOneHalf) {
  quillon::ThemeExtensionOf<TovikEditorTheme> dark(TovikEditorTheme::dark());
  quillon::ThemeExtensionOf<TovikEditorTheme> light(TovikEditorTheme::light());
  quillon::ThemeExtensionOf<int> unrelated(7);
  // The unchecked cast is valid because each lerp below starts from an extension holding a
  // TovikEditorTheme and yields one of the same type.
  auto value = [](const std::shared_ptr<const quillon::ThemeExtension>& e) {
    return static_cast<const quillon::ThemeExtensionOf<TovikEditorTheme>&>(*e).value;
  };
  EXPECT_EQ(value(dark.lerp(&light, 0.49)), TovikEditorTheme::dark());
  EXPECT_EQ(value(dark.lerp(&light, 0.5)), TovikEditorTheme::light());
  EXPECT_EQ(value(dark.lerp(&unrelated, 0.9)), TovikEditorTheme::dark());
  EXPECT_FALSE(dark.equals(unrelated));
}

}  // namespace design_editor_theme_data_test
}  // namespace tovik::project
