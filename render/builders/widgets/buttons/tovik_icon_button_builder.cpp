/*
 * Builds the icon button from its own attributes and an optional style object. All attributes are
 * read and converted once in build; the closure given to the Builder view then only assigns the
 * results to a new toolkit button and binds the press handler to the context. Single settings and
 * the style are both passed on, without being merged here.
 */
#include "render/builders/widgets/buttons/tovik_icon_button_builder.h"

#include "quillon/material/icon_button.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::ViewRef TovikIconButtonBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  TovikVoidCallback onPressed = params->getVoidCallback("onPressed");
  // Optional, as are the splash radius and tooltip below: an attribute left out reaches the button
  // as empty, not as a zero or an empty text.
  const auto iconSize = tovikTableGet<std::optional<double>>(*params, table, "iconSize");
  const auto color = params->getColor("color");
  const auto splashRadius = tovikTableGet<std::optional<double>>(*params, table, "splashRadius");
  const auto tooltip = tovikTableGet<std::optional<std::string>>(*params, table, "tooltip");
  // A value that is present but not an object, such as a bare number, is reported as not being
  // EdgeInsets and then treated as absent.
  const auto padding = tovikReadObjectAttribute(*params, "padding", "EdgeInsets", [](const TovikValueObject& object) {
    return TovikValueParser::parseEdgeInsets(object);
  });
  const auto splashColor = params->getColor("splashColor");
  const auto highlightColor = params->getColor("highlightColor");
  const auto disabledColor = params->getColor("disabledColor");
  // The result is a toolkit density, a named one such as compact or a custom pair of numbers. The
  // conversion runs only when an object was given.
  const auto visualDensity =
      tovikReadObjectAttribute(*params, "visualDensity", "VisualDensity", [](const TovikValueObject& object) {
        return tovikToolkitVisualDensity(TovikValueParser::parseVisualDensity(object));
      });
  // The parsed style is converted property by property, and those the document left unset stay
  // unset in the result. This keeps a style that sets just a background from carrying values for
  // the rest.
  const auto style = tovikReadObjectAttribute(*params, "style", "ButtonStyle", [](const TovikValueObject& object) {
    return tovikToolkitButtonStyle(TovikValueParser::parseButtonStyle(object));
  });
  // A missing icon becomes an empty box, so the button is never given a null child by this
  // builder.
  quillon::ViewRef icon = child ? child : tovikEmptyBox();
  quillon::KeyRef key = params->getWidgetKey();
  // Runs after build has returned, so everything it uses is captured by value. Reading attributes
  // in here instead would repeat the reads, and any reports they make, each time the view is
  // built.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto button = std::make_shared<quillon::IconButton>(icon, key);
    // The handler keeps a pointer to this context, which is why it is made in here and not beside
    // the other reads.
    button->onPressed = tovikPressHandler(onPressed, context);
    button->iconSize = iconSize;
    button->color = color;
    button->splashRadius = splashRadius;
    button->tooltip = tooltip;
    button->padding = padding;
    button->splashColor = splashColor;
    button->highlightColor = highlightColor;
    button->disabledColor = disabledColor;
    button->visualDensity = visualDensity;
    // Assigned whole next to the single settings; the precedence the table describes is not worked
    // out in this method.
    button->style = style;
    return button;
  });
}

const TovikParamTable* TovikIconButtonBuilder::paramTable() const {
  // One table for all icon buttons, made on the first call and never freed while the program runs,
  // so callers can keep the pointer. The names have to agree with those in build: the ones read
  // through the table are looked up by text.
  static const TovikParamTable table{
      "A round material-style button around an icon (its child).",
      {
          {"onPressed", std::nullopt, "Function?", std::nullopt, {}, {}, {},
           "Runs when the button is pressed: a callback or an action text; absent disables the button."},
          {"iconSize", std::nullopt, "double?", std::nullopt, {}, {}, {}, "The size of the icon."},
          {"color", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The icon's colour while enabled."},
          {"splashRadius", std::nullopt, "double?", std::nullopt, {}, {}, {}, "How far the press ink spreads."},
          {"tooltip", std::nullopt, "String?", std::nullopt, {}, {}, {}, "A text shown when the pointer rests on it."},
          {"padding", std::nullopt, "EdgeInsets?", std::nullopt, {}, {}, {}, "Space around the icon."},
          {"splashColor", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The colour of the press ink."},
          {"highlightColor", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The colour shown while pressed."},
          {"disabledColor", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The icon's colour while disabled."},
          {"visualDensity", std::nullopt, "VisualDensity?", std::nullopt, {}, {}, {}, "How compact the button is."},
          {"style", std::nullopt, "ButtonStyle?", std::nullopt, {}, {}, {},
           "Colours, sizes, padding and shape by state; wins over the settings above."},
      },
      {{std::nullopt, false}}};
  return &table;
}

}  // namespace tovik::render
