/*
 * Reads the floating button's attributes up front, then makes the toolkit button inside a Builder
 * view, where there is a context for the press handler. Optional attributes travel as empty
 * optionals all the way to the button instead of being given a default here. The size and the
 * outline are the two settings translated into toolkit values on the way.
 */
#include "render/builders/widgets/buttons/tovik_floating_action_button_builder.h"

#include "quillon/material/floating_action_button.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::ViewRef TovikFloatingActionButtonBuilder::build(const TovikParamsPtr& params,
                                                         const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // Held as a document callback for now; it becomes a plain handler only once the context is
  // known.
  TovikVoidCallback onPressed = params->getVoidCallback("onPressed");
  const auto tooltip = tovikTableGet<std::optional<std::string>>(*params, table, "tooltip");
  const auto backgroundColor = params->getColor("backgroundColor");
  const auto foregroundColor = params->getColor("foregroundColor");
  // Asked for as an optional, so an absent elevation stays distinct from an elevation of 0.
  const auto elevation = tovikTableGet<std::optional<double>>(*params, table, "elevation");
  const bool mini = tovikTableGet<bool>(*params, table, "mini");
  // Parsing and conversion happen in one step, so the closure holds a toolkit shape. An absent or
  // non-object value leaves it empty.
  const auto shape = tovikReadObjectAttribute(*params, "shape", "OutlinedBorder", [](const TovikValueObject& object) {
    return tovikToolkitButtonShape(TovikValueParser::parseOutlinedBorder(object));
  });
  const auto heroTag = tovikTableGet<std::optional<std::string>>(*params, table, "heroTag");
  quillon::KeyRef key = params->getWidgetKey();
  // The copies keep the child, key and callback usable after build returns. The attribute object
  // and the table are not used inside, so they are not captured.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    // A missing child leaves the button without content.
    auto button = std::make_shared<quillon::FloatingActionButton>(child, key);
    button->onPressed = tovikPressHandler(onPressed, context);
    button->tooltip = tooltip;
    button->backgroundColor = backgroundColor;
    button->foregroundColor = foregroundColor;
    button->elevation = elevation;
    // The document has a yes-or-no setting where the toolkit has named sizes, of which two can be
    // reached from here: mini gives small, anything else regular.
    button->size = mini ? quillon::FloatingActionButtonSize::small : quillon::FloatingActionButtonSize::regular;
    button->shape = shape;
    button->heroTag = heroTag;
    return button;
  });
}

const TovikParamTable* TovikFloatingActionButtonBuilder::paramTable() const {
  // Made once, on the first call, and shared from then on. Attributes that build reads through
  // tovikTableGet, such as mini or heroTag, are found by these names, so renaming one means
  // changing both places.
  static const TovikParamTable table{
      "The raised material-style button for a screen's main action.",
      {
          {"onPressed", std::nullopt, "Function?", std::nullopt, {}, {}, {},
           "Runs when the button is pressed: a callback or an action text; absent disables the button."},
          {"tooltip", std::nullopt, "String?", std::nullopt, {}, {}, {}, "A text shown when the pointer rests on it."},
          {"backgroundColor", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The button's fill."},
          {"foregroundColor", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The colour of its icon and text."},
          {"elevation", std::nullopt, "double?", std::nullopt, {}, {}, {}, "How high it is raised."},
          {"mini", std::nullopt, "bool", "false", {}, {}, {}, "The small button instead of the regular one."},
          {"shape", std::nullopt, "OutlinedBorder?", std::nullopt, {}, {}, {}, "The button's outline."},
          {"heroTag", std::nullopt, "String?", std::nullopt, {}, {}, {},
           "Flies between routes showing a floating button with the same tag; absent: no flight."},
      },
      {{std::nullopt, false}}};
  return &table;
}

}  // namespace tovik::render
