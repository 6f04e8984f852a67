/*
 * Builds the toolkit's search bar from document parameters. On each call build fills a new
 * SearchBar, reading the parameters directly or together with the table that paramTable returns.
 * Look values pass through stateAll, so a given value holds while hovered or pressed too, and a
 * missing one leaves the property empty. The names declared in the table and the names read in
 * build have to agree.
 */
#include "render/builders/widgets/text_input/tovik_search_bar_builder.h"

#include "quillon/material/search_bar.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

// One value for every state when present; nothing, so the bar's own defaults apply, when absent.
template <class T>
quillon::WidgetStateProperty<T> stateAll(const std::optional<T>& value) {
  return value ? quillon::WidgetStateProperty<T>::all(*value) : quillon::WidgetStateProperty<T>();
}

}  // namespace

quillon::ViewRef TovikSearchBarBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  const TovikParams& p = *params;
  // The bar is the outermost view, so it carries the widget key itself; the child argument is
  // ignored.
  auto bar = std::make_shared<quillon::SearchBar>(p.getWidgetKey());
  bar->hintText = tovikTableGet<std::optional<std::string>>(p, table, "hintText");
  bar->onChanged = tovikTextCallback(p, "onChanged");
  bar->onSubmitted = tovikTextCallback(p, "onSubmitted");
  // An elevation of 4 becomes all(4.0); without the parameter the property stays
  // default-constructed.
  bar->elevation = stateAll(tovikTableGet<std::optional<double>>(p, table, "elevation"));
  bar->padding = stateAll(tovikReadObjectAttribute(p, "padding", "EdgeInsets", [](const TovikValueObject& o) {
    return TovikValueParser::parseEdgeInsets(o);
  }));
  bar->backgroundColor = stateAll(p.getColor("backgroundColor"));
  bar->shadowColor = stateAll(p.getColor("shadowColor"));
  // Stays empty when no border is read, so stateAll leaves the bar's own shape; a border is first
  // converted to the toolkit's ButtonShape.
  std::optional<quillon::ButtonShape> shape;
  if (auto border =
          tovikReadObjectAttribute(p, "shape", "OutlinedBorder", TovikValueParser::parseOutlinedBorder))
    shape = tovikToolkitButtonShape(*border);
  bar->shape = stateAll(shape);
  // Of the parsed text style, only its `style` member is passed on.
  std::optional<quillon::TextStyle> style;
  if (auto text = tovikReadObjectAttribute(p, "textStyle", "TextStyle", TovikValueParser::parseTextStyle))
    style = text->style;
  bar->textStyle = stateAll(style);
  return bar;
}

const TovikParamTable* TovikSearchBarBuilder::paramTable() const {
  // Built on the first call and shared by later ones, so the returned pointer stays valid after
  // the function returns.
  static const TovikParamTable table{
      "A material-style search bar that keeps its own text.",
      {
          tovikNamedParam("hintText", "String?", "Text shown while the bar is empty."),
          tovikNamedParam("onChanged", "Function?", "Called with `value`, the text, after each edit."),
          tovikNamedParam("onSubmitted", "Function?", "Called with `value`, the text, when the user submits."),
          tovikNamedParam("elevation", "double?", "Elevation in every state."),
          tovikNamedParam("padding", "EdgeInsets?", "Space around the contents in every state."),
          tovikNamedParam("backgroundColor", "Color?", "Fill in every state."),
          tovikNamedParam("shadowColor", "Color?", "Shadow colour in every state."),
          tovikNamedParam("shape", "OutlinedBorder?", "Outline in every state."),
          tovikNamedParam("textStyle", "TextStyle?", "Style of the text in every state."),
      },
      {},
      false};
  return &table;
}

}  // namespace tovik::render
