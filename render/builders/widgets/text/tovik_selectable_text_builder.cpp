/*
 * Builds one selectable text view from an element's text, style and cursor attributes. The text
 * and the style object are settled first, because the transformed text and the style go into the
 * view's constructor. The remaining settings are then assigned to the finished view's fields.
 */
#include "render/builders/widgets/text/tovik_selectable_text_builder.h"

#include <optional>
#include <string>

#include "quillon/text/selectable_text.h"
#include "render/builders/widgets/text/text_param_words.h"
#include "render/builders/widgets/text/text_style_object.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::ViewRef TovikSelectableTextBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // The positional text wins over `data`: with "A" as positional text and "B" in `data`, "A" is
  // shown and `data` is not read.
  std::optional<std::string> written = tovikTableGet<std::optional<std::string>>(p, table, 0);
  // Read as a plain string backed by the row's default, so `written` holds a value from here on
  // and can be dereferenced below.
  if (!written) written = tovikTableGet<std::string>(p, table, "data");
  TovikStyleObjectReader styleObject(p, "style");
  const std::optional<TovikTextStyle> style = styleObject.parsedStyle();

  auto text = std::make_shared<quillon::SelectableText>(
      TovikValueParser::applyTextTransform(*written, styleObject.transformWord()),
      style ? style->style : quillon::TextStyle{}, p.getWidgetKey());
  // Assigned only when the attribute is given, so the view otherwise keeps the alignment it was
  // constructed with. The cursor radius below follows the same rule.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textAlign"))
    text->textAlign = TovikValueParser::parseTextAlign(*word);
  text->maxLines = tovikTableGet<std::optional<int>>(p, table, "maxLines");
  text->showCursor = tovikTableGet<bool>(p, table, "showCursor");
  text->cursorWidth = tovikTableGet<double>(p, table, "cursorWidth");
  if (auto radius = tovikTableGet<std::optional<double>>(p, table, "cursorRadius"))
    text->cursorRadius = quillon::Radius::circular(*radius);
  // Colours are read through the params and not through the table, so the `cursorColor` row has no
  // part in this lookup.
  text->cursorColor = p.getColor("cursorColor");
  text->textScaleFactor = tovikTableGet<std::optional<double>>(p, table, "textScaleFactor");
  return text;
}

// The table is created once and shared by later calls. The defaults of `showCursor` and
// `cursorWidth` stand here as text, and `build` reads them as a bool and a double.
const TovikParamTable* TovikSelectableTextBuilder::paramTable() const {
  static const TovikParamTable table{
      "One text the user can select and copy, with an optional cursor.",
      {
          tovikPositionalParam(0, "String?", "The text shown; absent: `data`."),
          tovikNamedParam("data", "String", "The text shown when no positional text is given.", ""),
          tovikNamedParam("style", "TextStyle?", "The text style; its `textTransform` changes the text."),
          tovikNamedParam("textAlign", "String?", "Horizontal alignment of the lines.", std::nullopt, kTextAlignWords),
          tovikNamedParam("maxLines", "int?", "The most lines shown."),
          tovikNamedParam("showCursor", "bool", "Whether the cursor is shown.", "false"),
          tovikNamedParam("cursorWidth", "double", "The cursor's width.", "2.0"),
          tovikNamedParam("cursorRadius", "double?", "A circular radius of the cursor's corners."),
          tovikNamedParam("cursorColor", "Color?", "The cursor's colour."),
          tovikNamedParam("textScaleFactor", "double?", "A linear scale of the text's size."),
      },
      {},
      false};
  return &table;
}

}  // namespace tovik::render
