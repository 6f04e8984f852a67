/*
 * Builds the two-state controls, each from its current value, its colours and a change callback. A
 * view shows the value it is built with, and the user's choice goes out through the callback as
 * the argument `value`. The callback is connected only if the attribute holds a callback variable;
 * otherwise the view's handler stays unset. The checkbox and the radio can also report an empty
 * value, whereas the switches report only true or false. Two small helpers keep the colour and
 * callback entries of the parameter tables uniform.
 */
#include "render/builders/widgets/selection/tovik_toggle_builders.h"

#include "quillon/selection/checkbox.h"
#include "quillon/selection/radio.h"
#include "quillon/selection/switch.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Makes an optional colour entry without a default. The designated initializers must follow the
// order in which the fields are declared.
TovikParamSpec colorParam(std::string name, std::string summary) {
  return {.name = std::move(name), .type = "Color?", .summary = std::move(summary)};
}

// The counterpart for change callbacks. The type is marked optional, since a control can be built
// without one.
TovikParamSpec changedParam(std::string name, std::string summary) {
  return {.name = std::move(name), .type = "Function?", .summary = std::move(summary)};
}

// A checkbox's shape: a circle for round outlines, otherwise the outline's corner radii.
quillon::CheckboxShape checkboxShapeOf(const TovikOutlinedBorder& border) {
  quillon::CheckboxShape shape;
  // A stadium counts as a circle because, on a square box, its fully rounded ends meet to form
  // one. The radii are copied in either case.
  shape.circle = border.shape == TovikOutlinedShape::circle || border.shape == TovikOutlinedShape::stadium;
  shape.borderRadius = border.borderRadius;
  return shape;
}

}  // namespace

// The child is ignored, as in the other builders here. Attributes that need parsing are read as
// objects, and a shape or density that yields nothing leaves the view's own setting in place.
quillon::ViewRef TovikCheckboxBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParamTable& table = *paramTable();
  // Read as an optional so that a missing value stays distinct from false; a plain bool could not
  // express the tristate dash.
  auto view = std::make_shared<quillon::Checkbox>(tovikTableGet<std::optional<bool>>(*params, table, "value"),
                                                  params->getWidgetKey());
  view->tristate = tovikTableGet<bool>(*params, table, "tristate");
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged")) {
    view->onChanged = [changed](std::optional<bool> value) {
      // An absent state is sent as an empty value, so the receiver can tell three outcomes apart:
      // true, false and nothing.
      changed("value", value ? language::TovikValue(*value) : language::TovikValue());
    };
  }
  view->activeColor = params->getColor("activeColor");
  view->checkColor = params->getColor("checkColor");
  view->focusColor = params->getColor("focusColor");
  view->hoverColor = params->getColor("hoverColor");
  if (auto shape = tovikReadObjectAttribute(*params, "shape", "OutlinedBorder", TovikValueParser::parseOutlinedBorder)) {
    view->shape = checkboxShapeOf(*shape);
  }
  // Passed on directly, even when empty, unlike the shape and the density, which are converted
  // first and so need a value.
  view->side = tovikReadObjectAttribute(*params, "side", "BorderSide", TovikValueParser::parseBorderSide);
  if (auto density = tovikReadObjectAttribute(*params, "visualDensity", "VisualDensity", TovikValueParser::parseVisualDensity)) {
    view->visualDensity = tovikToolkitVisualDensity(*density);
  }
  return view;
}

// Built on the first call and kept for the life of the program, so callers may hold the pointer
// but do not own it. The same holds for the other tables below.
const TovikParamTable* TovikCheckboxBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style checkbox showing its value and reporting the user's choice.",
      {
          {.name = "value", .type = "bool?", .summary = "Checked, unchecked, or nothing for the tristate dash."},
          {.name = "tristate", .type = "bool", .defaultValue = "false", .summary = "Whether nothing is a third state."},
          changedParam("onChanged", "Called with `value`, the new state."),
          colorParam("activeColor", "Fill when checked."),
          colorParam("checkColor", "Colour of the check mark."),
          colorParam("focusColor", "State layer when focused."),
          colorParam("hoverColor", "State layer when hovered."),
          {.name = "shape", .type = "OutlinedBorder?", .summary = "Outline of the square."},
          {.name = "side", .type = "BorderSide?", .summary = "Border of the unchecked square."},
          {.name = "visualDensity", .type = "VisualDensity?", .summary = "How compact the checkbox is."},
      },
      {},
      false};
  return &table;
}

// The radio itself holds no group state: whether it is selected is worked out here from two
// attributes, so a change of the group's value shows once the radios are built again.
quillon::ViewRef TovikRadioBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  // Both values are read without a fixed type, so a group can use text, numbers or other values,
  // compared with the value type's own equality.
  const language::TovikValue value = params->get<language::TovikValue>("value");
  const language::TovikValue group = params->get<language::TovikValue>("groupValue");
  // Without a group value no radio of the group is selected.
  const bool selected = !group.isNone() && value == group;
  auto view = std::make_shared<quillon::Radio>(selected, params->getWidgetKey());
  view->toggleable = tovikTableGet<bool>(*params, *paramTable(), "toggleable");
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged")) {
    // The view reports only whether it was chosen, so the lambda keeps its own copy of the radio's
    // value to send. With value "a", choosing sends "a" and deselecting sends an empty value.
    view->onChanged = [changed, value](bool choose) { changed("value", choose ? value : language::TovikValue()); };
  }
  view->activeColor = params->getColor("activeColor");
  view->focusColor = params->getColor("focusColor");
  view->hoverColor = params->getColor("hoverColor");
  if (auto density = tovikReadObjectAttribute(*params, "visualDensity", "VisualDensity", TovikValueParser::parseVisualDensity)) {
    view->visualDensity = tovikToolkitVisualDensity(*density);
  }
  return view;
}

// `value` and `groupValue` are declared dynamic to match the untyped reads in build.
const TovikParamTable* TovikRadioBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style radio button, selected when its value equals the group's value.",
      {
          {.name = "value", .type = "dynamic", .summary = "This radio's value."},
          {.name = "groupValue", .type = "dynamic", .summary = "The group's selected value."},
          changedParam("onChanged", "Called with `value`, this radio's value (nothing when deselected)."),
          {.name = "toggleable", .type = "bool", .defaultValue = "false", .summary = "Whether tapping the selected radio deselects it."},
          colorParam("activeColor", "Colour when selected."),
          colorParam("focusColor", "State layer when focused."),
          colorParam("hoverColor", "State layer when hovered."),
          {.name = "visualDensity", .type = "VisualDensity?", .summary = "How compact the radio is."},
      },
      {},
      false};
  return &table;
}

// The value is a plain bool here, not an optional as for the checkbox, because a switch has no
// third state.
quillon::ViewRef TovikSwitchBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  auto view = std::make_shared<quillon::Switch>(tovikTableGet<bool>(*params, *paramTable(), "value"), params->getWidgetKey());
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged")) {
    // Sends the state the view hands over, unchanged; the callback does not write it back to the
    // view.
    view->onChanged = [changed](bool value) { changed("value", language::TovikValue(value)); };
  }
  view->activeThumbColor = params->getColor("activeThumbColor");
  view->activeTrackColor = params->getColor("activeTrackColor");
  view->inactiveThumbColor = params->getColor("inactiveThumbColor");
  view->inactiveTrackColor = params->getColor("inactiveTrackColor");
  view->focusColor = params->getColor("focusColor");
  view->hoverColor = params->getColor("hoverColor");
  return view;
}

const TovikParamTable* TovikSwitchBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style switch showing its value and reporting the other state when toggled.",
      {
          {.name = "value", .type = "bool", .defaultValue = "false", .summary = "Whether the switch is on."},
          changedParam("onChanged", "Called with `value`, the new state."),
          colorParam("activeThumbColor", "Thumb when on."),
          colorParam("activeTrackColor", "Track when on."),
          colorParam("inactiveThumbColor", "Thumb when off."),
          colorParam("inactiveTrackColor", "Track when off."),
          colorParam("focusColor", "State layer when focused."),
          colorParam("hoverColor", "State layer when hovered."),
      },
      {},
      false};
  return &table;
}

// Works like the material-style switch but with fewer colours: one thumb colour serves both
// states, and there is no colour for the inactive track.
quillon::ViewRef TovikCupertinoSwitchBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  auto view = std::make_shared<quillon::CupertinoSwitch>(tovikTableGet<bool>(*params, *paramTable(), "value"),
                                                         params->getWidgetKey());
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged")) {
    view->onChanged = [changed](bool value) { changed("value", language::TovikValue(value)); };
  }
  view->activeTrackColor = params->getColor("activeTrackColor");
  view->thumbColor = params->getColor("thumbColor");
  return view;
}

// Lists just the attributes this build reads, so the inactive, focus and hover colours of the
// material-style switch are absent.
const TovikParamTable* TovikCupertinoSwitchBuilder::paramTable() const {
  static const TovikParamTable table{
      "An iOS-style switch showing its value and reporting the other state when toggled.",
      {
          {.name = "value", .type = "bool", .defaultValue = "false", .summary = "Whether the switch is on."},
          changedParam("onChanged", "Called with `value`, the new state."),
          colorParam("activeTrackColor", "Track when on."),
          colorParam("thumbColor", "Colour of the thumb."),
      },
      {},
      false};
  return &table;
}

}  // namespace tovik::render
