#include "render/builders/widgets/text_input/tovik_search_bar_builder.h"

#include "quillon/material/search_bar.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

TovikParamSpec spec(std::string name, std::string type, std::string summary) {
  return {.name = std::move(name), .type = std::move(type), .summary = std::move(summary)};
}

// One value for every state when present; nothing, so the bar's own defaults apply, when absent.
template <class T>
quillon::WidgetStateProperty<T> stateAll(const std::optional<T>& value) {
  return value ? quillon::WidgetStateProperty<T>::all(*value) : quillon::WidgetStateProperty<T>();
}

std::function<void(const std::string&)> textCall(const TovikParams& params, const std::string& key) {
  TovikNamedCall call = tovikNamedCallback(params, key);
  if (!call) return {};
  return [call](const std::string& text) { call("value", language::TovikValue(text)); };
}

}  // namespace

quillon::ViewRef TovikSearchBarBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  const TovikParams& p = *params;
  auto bar = std::make_shared<quillon::SearchBar>(p.getWidgetKey());
  bar->hintText = tovikTableGet<std::optional<std::string>>(p, table, "hintText");
  bar->onChanged = textCall(p, "onChanged");
  bar->onSubmitted = textCall(p, "onSubmitted");
  bar->elevation = stateAll(tovikTableGet<std::optional<double>>(p, table, "elevation"));
  bar->padding = stateAll(tovikReadObjectAttribute(p, "padding", "EdgeInsets", [](const TovikValueObject& o) {
    return TovikValueParser::parseEdgeInsets(o);
  }));
  bar->backgroundColor = stateAll(p.getColor("backgroundColor"));
  bar->shadowColor = stateAll(p.getColor("shadowColor"));
  std::optional<quillon::ButtonShape> shape;
  if (auto border =
          tovikReadObjectAttribute(p, "shape", "OutlinedBorder", TovikValueParser::parseOutlinedBorder))
    shape = tovikToolkitButtonShape(*border);
  bar->shape = stateAll(shape);
  std::optional<quillon::TextStyle> style;
  if (auto text = tovikReadObjectAttribute(p, "textStyle", "TextStyle", TovikValueParser::parseTextStyle))
    style = text->style;
  bar->textStyle = stateAll(style);
  return bar;
}

const TovikParamTable* TovikSearchBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style search bar that keeps its own text.",
      {
          spec("hintText", "String?", "Text shown while the bar is empty."),
          spec("onChanged", "Function?", "Called with `value`, the text, after each edit."),
          spec("onSubmitted", "Function?", "Called with `value`, the text, when the user submits."),
          spec("elevation", "double?", "Elevation in every state."),
          spec("padding", "EdgeInsets?", "Space around the contents in every state."),
          spec("backgroundColor", "Color?", "Fill in every state."),
          spec("shadowColor", "Color?", "Shadow colour in every state."),
          spec("shape", "OutlinedBorder?", "Outline in every state."),
          spec("textStyle", "TextStyle?", "Style of the text in every state."),
      },
      {},
      false};
  return &table;
}

}  // namespace tovik::render
