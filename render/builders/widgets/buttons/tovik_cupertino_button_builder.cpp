/*
 * Builds the iOS-style button in two stages. Attributes are read and converted first, while the
 * element is being built; the toolkit button itself is made later, inside a Builder view, because
 * its press handler needs that view's context. The closure between the stages carries copies of
 * the values read, so it doesn't go back to the attributes.
 */
#include "render/builders/widgets/buttons/tovik_cupertino_button_builder.h"

#include "quillon/cupertino/cupertino_button.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::ViewRef TovikCupertinoButtonBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  TovikVoidCallback onPressed = params->getVoidCallback("onPressed");
  const auto color = params->getColor("color");
  const auto foregroundColor = params->getColor("foregroundColor");
  const auto disabledColor = params->getColor("disabledColor");
  // Stays empty when the attribute is absent or is not an object, and is then passed to the button
  // as empty.
  const auto padding = tovikReadObjectAttribute(*params, "padding", "EdgeInsets", [](const TovikValueObject& object) {
    return TovikValueParser::parseEdgeInsets(object);
  });
  // Unlike padding, a missing or non-object value falls back to a circular radius of 8. The table
  // below states the same default as text, so both have to change together.
  const auto borderRadius =
      tovikReadObjectAttribute(*params, "borderRadius", "BorderRadius", [](const TovikValueObject& object) {
        return TovikValueParser::parseBorderRadius(object);
      }).value_or(quillon::BorderRadius::circular(8.0));
  const double minimumSize = tovikTableGet<double>(*params, table, "minimumSize");
  const double pressedOpacity = tovikTableGet<double>(*params, table, "pressedOpacity");
  // An absent variant compares unequal to both names below, so it ends as plain, as does an
  // unknown text such as "outlined". The match is exact, including case.
  const auto variant = tovikTableGet<std::optional<std::string>>(*params, table, "variant");
  quillon::CupertinoButtonStyle buttonStyle = quillon::CupertinoButtonStyle::plain;
  if (variant == "filled") buttonStyle = quillon::CupertinoButtonStyle::filled;
  else if (variant == "tinted") buttonStyle = quillon::CupertinoButtonStyle::tinted;

  // The button always gets some content, an empty box when the element has no child.
  quillon::ViewRef content = child ? child : tovikEmptyBox();
  quillon::KeyRef key = params->getWidgetKey();
  // Captures by value because the closure runs after build has returned, when references to these
  // locals would dangle. It may run more than once, and each run makes a fresh button with the
  // same content and key.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto button = std::make_shared<quillon::CupertinoButton>(content, buttonStyle, key);
    // An element without onPressed gives an empty handler here, which is what disables the button.
    button->onPressed = tovikPressHandler(onPressed, context);
    button->color = color;
    button->foregroundColor = foregroundColor;
    // The filled and tinted styles keep their own disabled fill.
    if (buttonStyle == quillon::CupertinoButtonStyle::plain) button->disabledColor = disabledColor;
    button->padding = padding;
    button->borderRadius = borderRadius;
    // One number serves as both width and height: 44 gives a minimum of 44 by 44.
    button->minimumSize = quillon::Size{minimumSize, minimumSize};
    button->pressedOpacity = pressedOpacity;
    return button;
  });
}

// The names here are the ones build asks for, and the three table reads in build depend on them.
// The colours, the callback and the two object attributes are read without the table, so a change
// to their type or default text here doesn't alter how build reads them.
const TovikParamTable* TovikCupertinoButtonBuilder::paramTable() const {
  static const TovikParamTable table{
      "An iOS-style button, plain, filled or tinted.",
      {
          {"onPressed", std::nullopt, "Function?", std::nullopt, {}, {}, {},
           "Runs when the button is pressed: a callback or an action text; absent disables the button."},
          {"color", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The button's fill."},
          {"foregroundColor", std::nullopt, "Color?", std::nullopt, {}, {}, {}, "The colour of its text and icon."},
          {"disabledColor", std::nullopt, "Color?", std::nullopt, {}, {}, {},
           "The fill while disabled; plain style only."},
          {"padding", std::nullopt, "EdgeInsets?", std::nullopt, {}, {}, {}, "Space around the child."},
          {"borderRadius", std::nullopt, "BorderRadius?", "circular 8", {}, {}, {}, "The corners of the fill."},
          {"minimumSize", std::nullopt, "double", "44.0", {}, {}, {}, "The smallest width and height."},
          {"pressedOpacity", std::nullopt, "double", "0.4", {}, {}, {}, "The opacity while pressed."},
          {"variant", std::nullopt, "String?", std::nullopt, {"filled", "tinted"}, {}, {},
           "The style: filled, tinted, or plain for anything else."},
      },
      {{std::nullopt, false}}};
  return &table;
}

}  // namespace tovik::render
