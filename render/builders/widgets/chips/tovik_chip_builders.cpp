#include "render/builders/widgets/chips/tovik_chip_builders.h"

#include "quillon/material/chip.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"
#include "render/builders/widgets/text/param_rows.h"

namespace tovik::render {
namespace {

bool hasSelection(TovikChipKind kind) {
  return kind == TovikChipKind::input || kind == TovikChipKind::filter || kind == TovikChipKind::choice;
}
bool hasDelete(TovikChipKind kind) { return kind == TovikChipKind::plain || kind == TovikChipKind::input; }
bool hasPress(TovikChipKind kind) { return kind == TovikChipKind::action || kind == TovikChipKind::input; }
// The chips whose callbacks may be action texts are made inside a builder view.
bool madeInBuilder(TovikChipKind kind) { return kind == TovikChipKind::plain || hasPress(kind); }

std::shared_ptr<quillon::Chip> makeChip(TovikChipKind kind, quillon::ViewRef label, quillon::KeyRef key) {
  switch (kind) {
    case TovikChipKind::plain:
      return std::make_shared<quillon::Chip>(std::move(label), std::move(key));
    case TovikChipKind::action:
      return std::make_shared<quillon::ActionChip>(std::move(label), std::move(key));
    case TovikChipKind::input:
      return std::make_shared<quillon::InputChip>(std::move(label), std::move(key));
    case TovikChipKind::filter:
      return std::make_shared<quillon::FilterChip>(std::move(label), std::move(key));
    case TovikChipKind::choice:
      break;
  }
  return std::make_shared<quillon::ChoiceChip>(std::move(label), std::move(key));
}

quillon::ViewRef slot(const std::vector<language::TovikElementPtr>& children, const std::string& name) {
  language::TovikElementPtr child = tovikGetChildById(children, name);
  return child ? buildWidgetFromTovikElement(child) : nullptr;
}

struct ChipCallbacks {
  TovikVoidCallback onDeleted, onPressed;
  TovikNamedCall onSelected;
};

// Steps 4 to 6: the slots, the attributes and the handlers, in the given build context.
quillon::ViewRef makeChipView(TovikChipKind kind, const TovikParams& params, const TovikParamTable& table,
                              const std::vector<language::TovikElementPtr>& children,
                              const quillon::ViewRef& label, const ChipCallbacks& callbacks,
                              quillon::BuildContext* context) {
  auto chip = makeChip(kind, label, params.getWidgetKey());
  chip->avatar = slot(children, "avatar");
  if (hasDelete(kind)) chip->deleteIcon = slot(children, "deleteIcon");
  if (hasSelection(kind)) {
    chip->selected = tovikTableGet<bool>(params, table, "selected");
    chip->selectedColor = params.getColor("selectedColor");
    chip->disabledColor = params.getColor("disabledColor");
  }
  if (hasSelection(kind) || kind == TovikChipKind::action)
    chip->pressElevation = tovikTableGet<std::optional<double>>(params, table, "pressElevation");
  if (kind == TovikChipKind::filter) chip->checkmarkColor = params.getColor("checkmarkColor");
  chip->backgroundColor = params.getColor("backgroundColor");
  chip->shadowColor = params.getColor("shadowColor");
  chip->surfaceTintColor = params.getColor("surfaceTintColor");
  if (auto shape =
          tovikReadObjectAttribute(params, "shape", "OutlinedBorder", TovikValueParser::parseOutlinedBorder))
    chip->shape = tovikToolkitButtonShape(*shape);
  chip->side = tovikReadObjectAttribute(params, "side", "BorderSide", TovikValueParser::parseBorderSide);
  const auto insets = [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); };
  chip->padding = tovikReadObjectAttribute(params, "padding", "EdgeInsets", insets);
  chip->labelPadding = tovikReadObjectAttribute(params, "labelPadding", "EdgeInsets", insets);
  chip->elevation = tovikTableGet<std::optional<double>>(params, table, "elevation");
  if (auto density = tovikReadObjectAttribute(params, "visualDensity", "VisualDensity",
                                              TovikValueParser::parseVisualDensity))
    chip->visualDensity = tovikToolkitVisualDensity(*density);
  if (auto style =
          tovikReadObjectAttribute(params, "labelStyle", "TextStyle", TovikValueParser::parseTextStyle))
    chip->labelStyle = style->style;
  if (context) {
    chip->onDeleted = tovikPressHandler(callbacks.onDeleted, *context);
    chip->onPressed = tovikPressHandler(callbacks.onPressed, *context);
  }
  if (callbacks.onSelected) {
    chip->onSelected = [selected = callbacks.onSelected](bool value) {
      selected("selected", language::TovikValue(value));
    };
  }
  return chip;
}

}  // namespace

quillon::ViewRef TovikChipFamilyBuilder::build(const TovikParamsPtr& params,
                                               const std::vector<language::TovikElementPtr>& children) const {
  quillon::ViewRef label = slot(children, "label");
  if (!label) return tovikEmptyBox();
  ChipCallbacks callbacks;
  if (hasDelete(kind_)) callbacks.onDeleted = params->getVoidCallback("onDeleted");
  if (hasPress(kind_)) callbacks.onPressed = params->getVoidCallback("onPressed");
  if (hasSelection(kind_)) callbacks.onSelected = tovikNamedCallback(*params, "onSelected");
  const TovikParamTable* table = paramTable();
  const TovikChipKind kind = kind_;
  if (!madeInBuilder(kind)) return makeChipView(kind, *params, *table, children, label, callbacks, nullptr);
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) {
    return makeChipView(kind, *params, *table, children, label, callbacks, &context);
  });
}

const TovikParamTable* TovikChipFamilyBuilder::paramTable() const {
  const auto make = [](TovikChipKind kind) {
    TovikParamTable t;
    switch (kind) {
      case TovikChipKind::plain:
        t.summary = "A material-style chip, with a delete button when onDeleted is given.";
        break;
      case TovikChipKind::action:
        t.summary = "A material-style chip that runs an action when pressed.";
        break;
      case TovikChipKind::input:
        t.summary = "A material-style chip that can be pressed, selected and deleted.";
        break;
      case TovikChipKind::filter:
        t.summary = "A material-style chip that toggles, with a check mark while selected.";
        break;
      case TovikChipKind::choice:
        t.summary = "A material-style chip for one choice of several.";
        break;
    }
    if (hasDelete(kind))
      t.params.push_back(tovikNamedParam("onDeleted", "Function?",
                              "Runs when the delete button is pressed; absent: no delete button."));
    if (hasPress(kind)) t.params.push_back(tovikNamedParam("onPressed", "Function?", "Runs when the chip is pressed."));
    if (hasSelection(kind)) {
      t.params.push_back(
          tovikNamedParam("onSelected", "Function?", "Called with `selected`, the state a tap proposes."));
      t.params.push_back(tovikNamedParam("selected", "bool", "Whether the chip is shown selected.", "false"));
      t.params.push_back(tovikNamedParam("selectedColor", "Color?", "Fill while selected."));
      t.params.push_back(tovikNamedParam("disabledColor", "Color?", "Fill while disabled."));
    }
    if (hasSelection(kind) || kind == TovikChipKind::action)
      t.params.push_back(tovikNamedParam("pressElevation", "double?", "Elevation while pressed."));
    if (kind == TovikChipKind::filter)
      t.params.push_back(tovikNamedParam("checkmarkColor", "Color?", "Colour of the check mark."));
    t.params.push_back(tovikNamedParam("backgroundColor", "Color?", "Fill of the chip."));
    t.params.push_back(tovikNamedParam("shadowColor", "Color?", "Colour of the shadow."));
    t.params.push_back(tovikNamedParam("surfaceTintColor", "Color?", "Tint laid over the fill as elevation rises."));
    t.params.push_back(tovikNamedParam("shape", "OutlinedBorder?", "Outline of the chip."));
    t.params.push_back(tovikNamedParam("side", "BorderSide?", "Border of the chip."));
    t.params.push_back(tovikNamedParam("padding", "EdgeInsets?", "Space around the contents."));
    t.params.push_back(tovikNamedParam("labelPadding", "EdgeInsets?", "Space around the label."));
    t.params.push_back(tovikNamedParam("elevation", "double?", "Elevation at rest."));
    t.params.push_back(tovikNamedParam("visualDensity", "VisualDensity?", "How compact the chip is."));
    t.params.push_back(tovikNamedParam("labelStyle", "TextStyle?", "Style of the label."));
    t.childSlots.push_back({std::string("label"), true});
    t.childSlots.push_back({std::string("avatar"), false});
    if (hasDelete(kind)) t.childSlots.push_back({std::string("deleteIcon"), false});
    return t;
  };
  static const TovikParamTable plain = make(TovikChipKind::plain), action = make(TovikChipKind::action),
                               input = make(TovikChipKind::input), filter = make(TovikChipKind::filter),
                               choice = make(TovikChipKind::choice);
  switch (kind_) {
    case TovikChipKind::plain:
      return &plain;
    case TovikChipKind::action:
      return &action;
    case TovikChipKind::input:
      return &input;
    case TovikChipKind::filter:
      return &filter;
    case TovikChipKind::choice:
      break;
  }
  return &choice;
}

}  // namespace tovik::render
