#pragma once

#include <optional>
#include <string>

#include "language/values/tovik_value.h"
#include "quillon/foundation/color.h"
#include "quillon/painting/text_style.h"
#include "quillon/theme/cupertino_theme.h"
#include "quillon/theme/theme_data.h"
#include "quillon/views/view.h"

namespace tovik::render {

// Turns a theme document (the composed theme map, or any map of its shape) into the toolkit's
// material-style and iOS-style themes. Stateless.
class TovikThemeDataMapper {
 public:
  // From the "colors" object when it holds the name, else from the top level; none when
  // neither has it.
  static std::optional<quillon::Color> color(const language::TovikMapPtr& document, const std::string& name);
  // "brightness" when it says "dark" or "light"; else guessed from the page (or surface)
  // background's luminance; light without either.
  static quillon::Brightness brightness(const language::TovikMapPtr& document);
  static quillon::ThemeData materialThemeFromDocument(const language::TovikMapPtr& document);
  static quillon::CupertinoThemeData cupertinoThemeFromDocument(const language::TovikMapPtr& document);

  // Weights 100 to 900 by hundreds (other numbers: 400) or a weight word; none otherwise.
  static std::optional<quillon::FontWeight> fontWeight(const language::TovikValue& value);

 private:
  static language::TovikMapPtr section(const language::TovikMapPtr& document, const std::string& name);
  static std::optional<quillon::Color> colorValue(const language::TovikValue& value);
  static std::optional<double> number(const language::TovikValue& value);
  static void applyNamedStyles(quillon::TextTheme& textTheme, const language::TovikMapPtr& styles);
  static void applyMaterialOverrides(quillon::ThemeData& theme, const language::TovikMapPtr& overrides);
};

// The themes of a document laid over the surrounding ones around `child`, with the default text
// and icon colour set to the scheme's onSurface.
quillon::ViewRef applyTovikThemeDocument(quillon::BuildContext& context, const language::TovikMapPtr& document,
                                         quillon::ViewRef child);

}  // namespace tovik::render
