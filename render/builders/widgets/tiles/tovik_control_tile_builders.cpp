#include "render/builders/widgets/tiles/tovik_control_tile_builders.h"

#include "quillon/material/selection_list_tiles.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/builders/widgets/tiles/tovik_tile_attributes.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

quillon::ControlTileLook readLook(const TovikParams& params, const TovikParamTable& table,
                                  const std::vector<language::TovikElementPtr>& children) {
  quillon::ControlTileLook look;
  look.title = tovikSlotView(children, "title");
  look.subtitle = tovikSlotView(children, "subtitle");
  look.secondary = tovikSlotView(children, "secondary");
  look.tileColor = params.getColor("tileColor");
  look.selectedTileColor = params.getColor("selectedTileColor");
  look.dense = tovikTableGet<std::optional<bool>>(params, table, "dense");
  look.selected = tovikTableGet<bool>(params, table, "selected");
  look.contentPadding = tovikReadObjectAttribute(
      params, "contentPadding", "EdgeInsets",
      [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); });
  if (auto shape =
          tovikReadObjectAttribute(params, "shape", "OutlinedBorder", TovikValueParser::parseOutlinedBorder))
    look.shape = tovikToolkitButtonShape(*shape);
  if (auto affinity = tovikTableGet<std::optional<std::string>>(params, table, "controlAffinity"))
    look.controlAffinity = tovikParseControlAffinity(*affinity);
  return look;
}

std::vector<TovikParamSpec> sharedSpecs() {
  return {
      tovikTileSpec("tileColor", "Color?", "Colour behind the tile."),
      tovikTileSpec("selectedTileColor", "Color?", "Colour behind the tile while selected."),
      tovikTileSpec("dense", "bool?", "Whether the tile is smaller."),
      tovikTileSpec("selected", "bool", "Whether the tile is shown selected.", "false"),
      tovikTileSpec("contentPadding", "EdgeInsets?", "Space around the contents."),
      tovikTileSpec("shape", "OutlinedBorder?", "Outline of the tile."),
      {.name = "controlAffinity",
       .type = "String?",
       .allowedValues = {"leading", "trailing", "platform"},
       .summary = "The side of the control; absent: the platform's."},
  };
}

const std::vector<TovikChildSlot> kSlots{
    {std::string("title"), false}, {std::string("subtitle"), false}, {std::string("secondary"), false}};

quillon::ViewRef finish(std::shared_ptr<quillon::View> tile, const quillon::ControlTileLook& look) {
  return tovikWrapTileColor(std::move(tile), look.tileColor || look.selectedTileColor);
}

}  // namespace

quillon::ViewRef TovikSwitchListTileBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  auto tile = std::make_shared<quillon::SwitchListTile>(tovikTableGet<bool>(*params, table, "value"),
                                                        params->getWidgetKey());
  tile->look = readLook(*params, table, children);
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged"))
    tile->onChanged = [changed](bool value) { changed("value", language::TovikValue(value)); };
  tile->activeThumbColor = params->getColor("activeThumbColor");
  tile->activeTrackColor = params->getColor("activeTrackColor");
  tile->inactiveThumbColor = params->getColor("inactiveThumbColor");
  tile->inactiveTrackColor = params->getColor("inactiveTrackColor");
  return finish(tile, tile->look);
}

const TovikParamTable* TovikSwitchListTileBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t{"A list tile with a material-style switch.", sharedSpecs(), kSlots, false};
    t.params.push_back(tovikTileSpec("value", "bool", "Whether the switch is on.", "false"));
    t.params.push_back(
        tovikTileSpec("onChanged", "Function?", "Called with `value`, the new state; absent: disabled."));
    for (const char* name :
         {"activeThumbColor", "activeTrackColor", "inactiveThumbColor", "inactiveTrackColor"})
      t.params.push_back(tovikTileSpec(name, "Color?", "A colour of the switch."));
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikCheckboxListTileBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  auto tile = std::make_shared<quillon::CheckboxListTile>(
      tovikTableGet<std::optional<bool>>(*params, table, "value"), params->getWidgetKey());
  tile->look = readLook(*params, table, children);
  tile->tristate = tovikTableGet<bool>(*params, table, "tristate");
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged")) {
    tile->onChanged = [changed](std::optional<bool> value) {
      changed("value", value ? language::TovikValue(*value) : language::TovikValue());
    };
  }
  tile->activeColor = params->getColor("activeColor");
  tile->checkColor = params->getColor("checkColor");
  tile->side = tovikReadObjectAttribute(*params, "side", "BorderSide", TovikValueParser::parseBorderSide);
  return finish(tile, tile->look);
}

const TovikParamTable* TovikCheckboxListTileBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t{"A list tile with a material-style checkbox.", sharedSpecs(), kSlots, false};
    t.params.push_back(
        tovikTileSpec("value", "bool?", "Checked, unchecked, or nothing for the undetermined state."));
    t.params.push_back(
        tovikTileSpec("onChanged", "Function?", "Called with `value`, the new state; absent: disabled."));
    t.params.push_back(tovikTileSpec("tristate", "bool", "Whether nothing is a third state.", "false"));
    t.params.push_back(tovikTileSpec("activeColor", "Color?", "Fill when checked."));
    t.params.push_back(tovikTileSpec("checkColor", "Color?", "Colour of the check mark."));
    t.params.push_back(tovikTileSpec("side", "BorderSide?", "Border of the unchecked square."));
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikRadioListTileBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  const language::TovikValue value = params->get<language::TovikValue>("value");
  const language::TovikValue group = params->get<language::TovikValue>("groupValue");
  // Without a group value no tile of the group is selected.
  auto tile =
      std::make_shared<quillon::RadioListTile>(!group.isNone() && value == group, params->getWidgetKey());
  tile->look = readLook(*params, table, children);
  tile->toggleable = tovikTableGet<bool>(*params, table, "toggleable");
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onChanged"))
    tile->onChanged = [changed, value](bool choose) {
      changed("value", choose ? value : language::TovikValue());
    };
  tile->activeColor = params->getColor("activeColor");
  return finish(tile, tile->look);
}

const TovikParamTable* TovikRadioListTileBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    TovikParamTable t{"A list tile with a material-style radio, selected when its value is the group's.",
                      sharedSpecs(), kSlots, false};
    t.params.push_back(tovikTileSpec("value", "dynamic", "This tile's value."));
    t.params.push_back(tovikTileSpec("groupValue", "dynamic", "The group's selected value."));
    t.params.push_back(tovikTileSpec("onChanged", "Function?",
                                     "Called with `value`, this tile's value (nothing when cleared)."));
    t.params.push_back(
        tovikTileSpec("toggleable", "bool", "Whether tapping the selected tile clears it.", "false"));
    t.params.push_back(tovikTileSpec("activeColor", "Color?", "Colour when selected."));
    return t;
  }();
  return &table;
}

}  // namespace tovik::render
