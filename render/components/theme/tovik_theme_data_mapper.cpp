/*
 * Reads a loosely typed document map into a material-style and an iOS-style theme, and wraps a
 * view in both. Lookups go through small helpers that answer none for a missing or wrongly typed
 * entry, so what a document leaves out keeps the toolkit's value. The material theme is built from
 * general to specific: a scheme from the primary colour, single roles, theme members, named text
 * styles and last the "material" overrides, each step able to replace what an earlier one set. The
 * iOS theme prefers its own "cupertino" section and falls back to the shared colours. Nothing is
 * kept between calls.
 */
#include "render/components/theme/tovik_theme_data_mapper.h"

#include <cmath>
#include <cstdlib>

#include "quillon/material/elevated_button.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/text_views.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using language::TovikMapPtr;
using language::TovikValue;
using quillon::Color;
using quillon::ColorRole;

namespace {

// Accepts a null map, so callers can pass on the result of section() without testing it.
TovikValue entry(const TovikMapPtr& map, const std::string& name) {
  if (!map) return {};
  return map->get(TovikValue(name));
}

// Converts nothing: a number given as "fontFamily" counts as absent.
std::optional<std::string> text(const TovikValue& value) {
  if (!value.isText()) return std::nullopt;
  return value.asText();
}

}  // namespace

// An entry of another type gives null just like a missing one, so "colors" holding a text acts as
// if there were no such section.
TovikMapPtr TovikThemeDataMapper::section(const TovikMapPtr& document, const std::string& name) {
  TovikValue value = entry(document, name);
  return value.isMap() ? value.asMap() : nullptr;
}

std::optional<Color> TovikThemeDataMapper::colorValue(const TovikValue& value) {
  if (value.isNone()) return std::nullopt;
  return TovikValueParser::parseColor(value);
}

// Presence decides, not validity: once "colors" has an entry for the name, its parse result is
// final and the top level is not asked. The top level is used when "colors" is no map or lacks the
// name.
std::optional<Color> TovikThemeDataMapper::color(const TovikMapPtr& document, const std::string& name) {
  if (TovikMapPtr colors = section(document, "colors")) {
    if (TovikValue value = entry(colors, name); !value.isNone()) return colorValue(value);
  }
  return colorValue(entry(document, name));
}

// A text must be one finite number with nothing but blanks around it: " 1.5 " gives 1.5, while
// "12px" stops at the "p" and gives none.
std::optional<double> TovikThemeDataMapper::number(const TovikValue& value) {
  if (value.isNumber()) return value.asDouble();
  if (!value.isText()) return std::nullopt;
  const std::string& s = value.asText();
  const char* begin = s.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  // strtod converts nothing in an empty text but returns 0 with `end` on the terminator, so
  // without this test a blank text would pass as the number 0.
  if (*begin == '\0') return std::nullopt;
  char* end = nullptr;
  // strtod also reads "inf" and "nan", and turns "1e999" into infinity; the finite test below
  // makes none of them.
  const double parsed = std::strtod(begin, &end);
  while (*end == ' ' || *end == '\t') ++end;
  // A text that only starts like a number holds none.
  if (*end != '\0' || !std::isfinite(parsed)) return std::nullopt;
  return parsed;
}

// A number always yields a weight and so replaces an inherited one, even when it is not a listed
// hundred; a value that is neither number nor text yields none and leaves the inherited weight
// alone.
std::optional<quillon::FontWeight> TovikThemeDataMapper::fontWeight(const TovikValue& value) {
  if (value.isNumber()) {
    const double raw = value.asDouble();
    // Infinity and NaN have no integer to switch on, so they are answered before the conversion.
    if (!std::isfinite(raw)) return quillon::FontWeight::normal();
    // The fraction is dropped, not rounded: 700.9 becomes 700 and is kept, 699.9 becomes 699 and
    // ends as normal.
    const auto weight = static_cast<long long>(std::trunc(raw));
    switch (weight) {
      // 400 is not listed because the default branch already gives it.
      case 100: case 200: case 300: case 500: case 600: case 700: case 800: case 900:
        return quillon::FontWeight{static_cast<int>(weight)};
      default:
        return quillon::FontWeight::normal();
    }
  }
  if (value.isText()) return TovikValueParser::parseFontWeight(value.asText());
  return std::nullopt;
}

quillon::Brightness TovikThemeDataMapper::brightness(const TovikMapPtr& document) {
  TovikValue declared = entry(document, "brightness");
  // The match is exact, so "Dark" is not recognised and the background decides instead.
  if (declared.isText() && declared.asText() == "dark") return quillon::Brightness::dark;
  if (declared.isText() && declared.asText() == "light") return quillon::Brightness::light;
  std::optional<Color> background = color(document, "backgroundPage");
  if (!background) background = color(document, "backgroundSurface");
  if (!background) return quillon::Brightness::light;
  // A luminance of exactly 0.5 counts as light.
  return background->computeLuminance() < 0.5 ? quillon::Brightness::dark : quillon::Brightness::light;
}

// The order of the steps matters: roles are set before the theme is made from the scheme, and the
// document's own members, styles and overrides follow in rising priority.
quillon::ThemeData TovikThemeDataMapper::materialThemeFromDocument(const TovikMapPtr& document) {
  const quillon::Brightness b = brightness(document);
  auto given = [&](const char* name) { return color(document, name); };

  // The primary colour seeds the entire scheme, so it also shapes roles the document never names;
  // without it the baseline scheme for the same brightness is the starting point.
  const std::optional<Color> primary = given("primary");
  quillon::ColorScheme scheme =
      primary ? quillon::ColorScheme::fromSeed(*primary, b) : quillon::ColorScheme::baseline(b);
  // Skips absent colours, which leaves the seeded or baseline value of that role in place.
  auto setRole = [&](ColorRole role, const std::optional<Color>& c) {
    if (c) scheme.set(role, *c);
  };
  const std::optional<Color> onPrimary = given("onPrimary");
  const std::optional<Color> onAccent = given("onAccent");
  const std::optional<Color> textPrimary = given("textPrimary");
  // Set again although it was the seed, so that the role holds the document's exact colour
  // whatever the seeding made of it.
  setRole(ColorRole::primary, primary);
  setRole(ColorRole::onPrimary, onPrimary);
  setRole(ColorRole::primaryContainer, given("primarySoft"));
  setRole(ColorRole::onPrimaryContainer, textPrimary);
  setRole(ColorRole::secondary, given("accent"));
  // Falls back from "onAccent" to "onPrimary"; with neither, the scheme's own value stays.
  setRole(ColorRole::onSecondary, onAccent ? onAccent : onPrimary);
  setRole(ColorRole::surface, given("backgroundSurface"));
  setRole(ColorRole::onSurface, textPrimary);
  setRole(ColorRole::surfaceContainerHighest, given("backgroundElevated"));
  setRole(ColorRole::onSurfaceVariant, given("textMuted"));
  setRole(ColorRole::outline, given("border"));
  setRole(ColorRole::outlineVariant, given("borderSoft"));
  setRole(ColorRole::error, given("error"));

  // Made only now, so that whatever it takes from the scheme reflects the roles set above.
  quillon::ThemeData theme = quillon::ThemeData::fromColorScheme(scheme);
  theme.useMaterial3 = true;
  // The family goes to both text themes, whereas the "textPrimary" colour further down goes to
  // `textTheme` alone.
  if (std::optional<std::string> family = text(entry(section(document, "typography"), "fontFamily"))) {
    quillon::TextStyle withFamily;
    withFamily.fontFamily = *family;
    theme.textTheme = theme.textTheme.apply(withFamily);
    theme.primaryTextTheme = theme.primaryTextTheme.apply(withFamily);
  }
  // These members are written after the theme is made, so a document colour wins over the one
  // derived from the scheme.
  if (auto c = given("backgroundPage")) theme.scaffoldBackgroundColor = *c;
  if (auto c = given("backgroundSurface")) theme.canvasColor = *c;
  if (auto c = given("backgroundElevated")) theme.cardColor = *c;
  if (auto c = given("border")) theme.dividerColor = *c;
  std::optional<Color> icon = given("icon");
  if (!icon) icon = given("iconMuted");
  if (icon) theme.iconTheme.color = *icon;
  if (textPrimary) {
    quillon::TextStyle colored;
    colored.color = *textPrimary;
    theme.textTheme = theme.textTheme.apply(colored);
  }
  // Runs after the family and the text colour were applied, so a named style can replace either
  // for its slots.
  if (TovikMapPtr styles = section(document, "textStyle")) applyNamedStyles(theme.textTheme, styles);
  if (TovikMapPtr overrides = section(document, "material")) applyMaterialOverrides(theme, overrides);
  return theme;
}

void TovikThemeDataMapper::applyNamedStyles(quillon::TextTheme& textTheme, const TovikMapPtr& styles) {
  struct Slot {
    const char* name;
    // Member pointers let one document name drive several slots: "body" changes both bodyLarge and
    // bodyMedium.
    std::vector<quillon::TextStyle quillon::TextTheme::*> slots;
  };
  const Slot table[] = {
      {"display", {&quillon::TextTheme::displayLarge}},
      {"heading", {&quillon::TextTheme::headlineLarge}},
      {"title", {&quillon::TextTheme::titleLarge}},
      {"body", {&quillon::TextTheme::bodyLarge, &quillon::TextTheme::bodyMedium}},
      {"label", {&quillon::TextTheme::labelLarge}},
      {"caption", {&quillon::TextTheme::labelSmall}},
  };
  for (const Slot& slot : table) {
    TovikValue value = entry(styles, slot.name);
    // A missing or non-object style leaves its slots untouched.
    if (!value.isMap()) continue;
    const TovikMapPtr& named = value.asMap();
    quillon::TextStyle style;
    style.fontSize = number(entry(named, "fontSize"));
    style.letterSpacing = number(entry(named, "letterSpacing"));
    style.height = number(entry(named, "height"));
    style.color = colorValue(entry(named, "color"));
    style.fontWeight = fontWeight(entry(named, "fontWeight"));
    style.fontFamily = text(entry(named, "fontFamily"));
    // Fields that could not be read are unset in `style`, so merging changes only what the
    // document gives: a "title" with just "fontSize": "18" alters the size of titleLarge and
    // nothing else.
    for (auto member : slot.slots) textTheme.*member = (textTheme.*member).merge(style);
  }
}

void TovikThemeDataMapper::applyMaterialOverrides(quillon::ThemeData& theme, const TovikMapPtr& overrides) {
  auto read = [](const TovikMapPtr& map, const char* name) { return colorValue(entry(map, name)); };
  // The theme already exists here, so these change the scheme only; members that were derived from
  // it earlier are not recomputed.
  if (TovikMapPtr scheme = section(overrides, "colorScheme")) {
    if (auto c = read(scheme, "primaryContainer")) theme.colorScheme.set(ColorRole::primaryContainer, *c);
    if (auto c = read(scheme, "secondaryContainer")) theme.colorScheme.set(ColorRole::secondaryContainer, *c);
    if (auto c = read(scheme, "tertiary")) theme.colorScheme.set(ColorRole::tertiary, *c);
    if (auto c = read(scheme, "surfaceTint")) theme.colorScheme.set(ColorRole::surfaceTint, *c);
  }
  if (TovikMapPtr appBar = section(overrides, "appBar")) {
    if (auto c = read(appBar, "backgroundColor")) theme.appBarTheme.backgroundColor = c;
    if (auto c = read(appBar, "foregroundColor")) theme.appBarTheme.foregroundColor = c;
  }
  if (TovikMapPtr button = section(overrides, "elevatedButton")) {
    // Unlike the other sections, this replaces the style as a whole as soon as the object is
    // present; a colour it lacks is passed on as none.
    theme.elevatedButtonTheme.style =
        quillon::ElevatedButton::styleFrom(read(button, "backgroundColor"), read(button, "foregroundColor"));
  }
  if (TovikMapPtr input = section(overrides, "inputDecoration")) {
    // A fill colour also turns filling on; without one both members stay as they were.
    if (auto c = read(input, "fillColor")) {
      theme.inputDecorationTheme.fillColor = c;
      theme.inputDecorationTheme.filled = true;
    }
  }
  if (TovikMapPtr card = section(overrides, "card")) {
    // Written to both places, so it also wins over the "backgroundElevated" colour that
    // `cardColor` got before.
    if (auto c = read(card, "color")) {
      theme.cardColor = *c;
      theme.cardTheme.color = c;
    }
  }
  if (TovikMapPtr bar = section(overrides, "navigationBar")) {
    if (auto c = read(bar, "backgroundColor")) theme.navigationBarTheme.backgroundColor = c;
    if (auto c = read(bar, "indicatorColor")) theme.navigationBarTheme.indicatorColor = c;
  }
}

quillon::CupertinoThemeData TovikThemeDataMapper::cupertinoThemeFromDocument(const TovikMapPtr& document) {
  quillon::CupertinoThemeData theme;
  theme.brightness = brightness(document);
  const TovikMapPtr cupertino = section(document, "cupertino");
  // Here an own entry that does not parse also falls back, in contrast to color(), where a present
  // entry is final. Without a "cupertino" section the map is null and each pick comes from the
  // shared colours.
  auto pick = [&](const char* own, const char* fallback) {
    if (std::optional<Color> c = colorValue(entry(cupertino, own))) return c;
    return color(document, fallback);
  };
  if (auto c = pick("primaryColor", "primary")) theme.primaryColor = quillon::CupertinoDynamicColor::plain(*c);
  if (auto c = pick("primaryContrastingColor", "onPrimary")) {
    theme.primaryContrastingColor = quillon::CupertinoDynamicColor::plain(*c);
  }
  if (auto c = pick("scaffoldBackgroundColor", "backgroundPage")) {
    theme.scaffoldBackgroundColor = quillon::CupertinoDynamicColor::plain(*c);
  }
  if (auto c = pick("barBackgroundColor", "backgroundSurface")) {
    theme.barBackgroundColor = quillon::CupertinoDynamicColor::plain(*c);
  }
  return theme;
}

// Nests from outside in: Theme, CupertinoTheme, DefaultTextStyle, IconTheme, then the child.
quillon::ViewRef applyTovikThemeDocument(quillon::BuildContext& context, const TovikMapPtr& document,
                                         quillon::ViewRef child) {
  const quillon::ThemeData mapped = TovikThemeDataMapper::materialThemeFromDocument(document);
  // Only these members come from the document; the rest of the enclosing theme stays.
  quillon::ThemeData theme = quillon::Theme::of(context);
  // The component themes that "material" can set, such as the app bar's, are not copied, so they
  // do not reach the child by this path.
  theme.colorScheme = mapped.colorScheme;
  theme.scaffoldBackgroundColor = mapped.scaffoldBackgroundColor;
  theme.canvasColor = mapped.canvasColor;
  theme.cardColor = mapped.cardColor;
  theme.dividerColor = mapped.dividerColor;
  theme.iconTheme = mapped.iconTheme;
  theme.textTheme = mapped.textTheme;

  const Color onSurface = mapped.colorScheme.onSurface();
  const quillon::DefaultTextStyle& surrounding = quillon::DefaultTextStyle::of(context);
  // Copies the enclosing style and changes its colour alone, so the surrounding family, size and
  // layout settings carry on.
  quillon::TextStyle textStyle = surrounding.style;
  textStyle.color = onSurface;
  // A document's own icon colour stays; on-surface only stands in for a missing one.
  std::optional<Color> ownIcon = TovikThemeDataMapper::color(document, "icon");
  // Asked of the document again, since the mapped icon theme cannot tell a declared colour from a
  // default one.
  if (!ownIcon) ownIcon = TovikThemeDataMapper::color(document, "iconMuted");
  quillon::IconThemeData iconColor;
  iconColor.color = ownIcon.value_or(onSurface);

  // The icon theme the Theme view below installs, with the default colour laid over it.
  auto icons = quillon::makeView<quillon::IconTheme>(theme.iconTheme.merge(iconColor), std::move(child));
  auto text = quillon::makeView<quillon::DefaultTextStyle>(textStyle, std::move(icons), surrounding.textAlign,
                                                           surrounding.softWrap, surrounding.overflow,
                                                           surrounding.maxLines);
  auto cupertino = quillon::makeView<quillon::CupertinoTheme>(
      TovikThemeDataMapper::cupertinoThemeFromDocument(document), std::move(text));
  // `theme` is moved only here because the inner IconTheme above still reads from it.
  return quillon::makeView<quillon::Theme>(std::move(theme), std::move(cupertino));
}

}  // namespace tovik::render
