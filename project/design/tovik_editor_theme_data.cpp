/*
 * Connects the studio theme with the toolkit's theme in both directions. toThemeData translates
 * the palette into a toolkit theme and attaches the studio theme as an extension; maybeOf and of
 * find that extension again from a build context. The colours without a toolkit counterpart are
 * reached only through the extension.
 */
#include "project/design/tovik_editor_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/theme/theme_data.h"

namespace tovik::project {
namespace {

quillon::Color editorThemeColor(uint32_t argb) { return quillon::Color(argb); }

}  // namespace

const TovikEditorTheme* TovikEditorTheme::maybeOf(quillon::BuildContext& context) {
  // Both steps can come up empty: there may be no ambient theme, or one without the studio
  // extension. Either gives null.
  const quillon::ThemeData* theme = quillon::Theme::maybeOf(context);
  return theme ? theme->extension<TovikEditorTheme>() : nullptr;
}

const TovikEditorTheme& TovikEditorTheme::of(quillon::BuildContext& context) {
  if (const TovikEditorTheme* theme = maybeOf(context)) return *theme;
  return dark();
}

quillon::ThemeData TovikEditorTheme::toThemeData() const {
  using quillon::ColorRole;
  const TovikColors& c = colors;
  const auto brightnessOf = brightness == TovikBrightness::dark ? quillon::Brightness::dark : quillon::Brightness::light;
  // A fixed white for text on primary, secondary and error in both variants; the palette's
  // onPrimary and onAccent are not read here.
  const quillon::Color white(0xFFFFFFFF);
  // Starts from the baseline scheme, so the roles not listed keep its values for this brightness.
  // The primary container is a faint translucent tint, which is why its text uses textPrimary and
  // not white.
  quillon::ColorScheme scheme = quillon::ColorScheme::baseline(brightnessOf)
                                    .with(ColorRole::primary, editorThemeColor(c.primary))
                                    .with(ColorRole::onPrimary, white)
                                    .with(ColorRole::secondary, editorThemeColor(c.accent))
                                    .with(ColorRole::onSecondary, white)
                                    .with(ColorRole::error, editorThemeColor(c.error))
                                    .with(ColorRole::onError, white)
                                    .with(ColorRole::surface, editorThemeColor(c.backgroundSurface))
                                    .with(ColorRole::onSurface, editorThemeColor(c.textPrimary))
                                    .with(ColorRole::primaryContainer, editorThemeColor(c.primarySoft))
                                    .with(ColorRole::onPrimaryContainer, editorThemeColor(c.textPrimary))
                                    .with(ColorRole::surfaceContainerHighest, editorThemeColor(c.backgroundElevated))
                                    .with(ColorRole::onSurfaceVariant, editorThemeColor(c.textMuted))
                                    .with(ColorRole::outline, editorThemeColor(c.border))
                                    .with(ColorRole::outlineVariant, editorThemeColor(c.borderSoft));
  quillon::ThemeData data = quillon::ThemeData::fromColorScheme(scheme);
  data.useMaterial3 = true;
  data.scaffoldBackgroundColor = editorThemeColor(c.backgroundPage);
  // The toolkit's canvas takes the page colour; the palette's canvasBackground is a separate
  // colour and is not passed on.
  data.canvasColor = editorThemeColor(c.backgroundPage);
  data.dividerColor = editorThemeColor(c.border);
  data.iconTheme.color = editorThemeColor(c.textMuted);
  // Emptied first, so the studio theme is the only extension whatever fromColorScheme put there.
  // The set call is what lets maybeOf find it.
  data.extensions = {};
  data.extensions.set(*this);
  return data;
}

}  // namespace tovik::project
