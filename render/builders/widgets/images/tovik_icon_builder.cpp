/*
 * Draws an icon as text: the registry turns the icon's name into a ligature, and the icon font
 * renders that text as one glyph. The name, size, colour and font are read first, and a missing or
 * blank name ends early in an empty box. Otherwise a builder view waits for the context, because
 * the ambient icon theme fills in a size or colour that the document left out. The glyph is
 * centred in a square box whose side is also its font size.
 */
#include "render/builders/widgets/images/tovik_icon_builder.h"

#include <cmath>

#include "quillon/theme/icon_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "quillon/views/text_views.h"
#include "render/components/fonts/icon_font_registry.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/builders/widgets/images/sanitized_size.h"

namespace tovik::render {
namespace {

// Used where neither the document nor the icon theme gives a size, and for the empty box, which
// doesn't consult the theme.
constexpr double kIconFallbackSize = 24.0;

// An empty string counts as blank too, since the search then finds no other character.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

const TovikParamTable* TovikIconBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t;
    t.summary = "One glyph of an icon font, named by the icon's name.";
    auto add = [&t](std::string name, std::string type, std::string summary) {
      TovikParamSpec spec;
      spec.name = std::move(name);
      spec.type = std::move(type);
      spec.summary = std::move(summary);
      t.params.push_back(std::move(spec));
    };
    // Has an index and no name because it is the positional parameter; the add helper makes only
    // named ones.
    TovikParamSpec first;
    first.index = 0;
    first.type = "String?";
    first.summary = "The icon's name, such as arrowBack or arrow_back.";
    t.params.push_back(first);
    add("icon", "String?", "The icon's name when no positional name is given.");
    add("size", "double?", "Glyph size; the ambient icon theme's size, else 24.");
    add("color", "Color?", "Glyph colour; the ambient icon theme's colour.");
    add("label", "String?", "Semantics label of the icon.");
    add("font", "String?", "Icon set name; the default set when absent or unknown.");
    add("style", "String?", "Ligature style of styled sets, such as outlined; the set's default when absent.");
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikIconBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  // The positional name wins, and icon is read only when there is none. A blank positional name
  // still counts as given and leads to the empty box.
  std::optional<std::string> name = params->get<std::optional<std::string>>(0);
  if (!name) name = params->get<std::optional<std::string>>("icon");
  // A size of -5 becomes 0 here, while an absent size stays none so that the theme can supply it.
  const std::optional<double> size = sanitizedSize(params->get<std::optional<double>>("size"));
  const std::optional<quillon::Color> color = params->getColor("color");
  const std::optional<std::string> label = params->get<std::optional<std::string>>("label");
  const std::optional<std::string> font = params->get<std::optional<std::string>>("font");
  const std::optional<std::string> style = params->get<std::optional<std::string>>("style");
  quillon::KeyRef key = params->getWidgetKey();
  (void)label;  // the toolkit keeps no semantics tree to hang it on
  // The box keeps the icon's place in the layout: a blank name with size 32 takes 32 by 32, and
  // without a size 24 by 24.
  if (!name || isBlank(*name)) {
    const double side = size.value_or(kIconFallbackSize);
    return quillon::makeView<quillon::SizedBox>(side, side, nullptr, key);
  }
  const IconFontRegistry& registry = IconFontRegistry::instance();
  // An absent or unknown font name falls back to the default set, so a family is available below.
  const IconFontSpec spec = registry.specFor(font).value_or(registry.defaultSpec());
  const std::string ligature = registry.ligature(*name, font, style);
  return quillon::makeView<quillon::Builder>(
      [ligature, family = spec.family, size, color](quillon::BuildContext& context) {
        const quillon::IconThemeData theme = quillon::IconTheme::of(context);
        // The document's size comes first, then the theme's, then 24.
        const double side = size ? *size : theme.size.value_or(kIconFallbackSize);
        std::optional<quillon::Color> paint = color;
        // Only a colour taken from the theme is dimmed by the theme's opacity: a theme colour at
        // 0.5 with a theme opacity of 0.5 paints at 0.25. A colour from the document is used as
        // written.
        if (!paint && theme.color) {
          paint = theme.opacity && *theme.opacity < 1 ? theme.color->withOpacity(theme.color->opacity() * *theme.opacity)
                                                      : *theme.color;
        }
        quillon::TextStyle textStyle;
        textStyle.color = paint;
        textStyle.fontSize = side;
        // Makes the line as tall as the font size, so the glyph's line fits the square box.
        textStyle.height = 1.0;
        textStyle.fontFamily = family;
        // Turns on standard and required ligatures; without them the name would show as separate
        // letters.
        textStyle.fontFeatures = {{"liga", 1}, {"rlig", 1}};
        quillon::TextLayoutConfig config;
        // The ligature text must stay on one line, since a break inside it would split the glyph.
        config.softWrap = false;
        return quillon::makeView<quillon::SizedBox>(
            side, side,
            quillon::makeView<quillon::Center>(quillon::makeView<quillon::RichText>(quillon::TextSpan{ligature, textStyle, {}}, config)));
      },
      key);
}

}  // namespace tovik::render
