#include "render/builders/widgets/tiles/tovik_cupertino_list_builders.h"

#include "language/variables/tovik_callback_variable.h"
#include "quillon/cupertino/cupertino_list_section.h"
#include "quillon/cupertino/cupertino_list_tile.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/tiles/tovik_tile_attributes.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

quillon::ViewRef TovikCupertinoListTileBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  quillon::ViewRef title = tovikSlotView(children, "title");
  if (!title) return nullptr;
  auto tile = std::make_shared<quillon::CupertinoListTile>(title, params->getWidgetKey());
  tile->subtitle = tovikSlotView(children, "subtitle");
  tile->leading = tovikSlotView(children, "leading");
  tile->trailing = tovikSlotView(children, "trailing");
  tile->additionalInfo = tovikSlotView(children, "additionalInfo");
  tile->onTap = params->getCallback<std::function<void()>>(
      "onTap", [](const language::TovikCallbackVariablePtr& callback) -> std::function<void()> {
        return [callback] { callback->call(std::make_shared<language::TovikMap>()); };
      });
  tile->padding = tovikReadObjectAttribute(*params, "padding", "EdgeInsets", [](const TovikValueObject& o) {
    return TovikValueParser::parseEdgeInsets(o);
  });
  tile->backgroundColor = params->getColor("backgroundColor");
  tile->backgroundColorActivated = params->getColor("backgroundColorActivated");
  return tile;
}

const TovikParamTable* TovikCupertinoListTileBuilder::paramTable() const {
  static const TovikParamTable table{
      "An iOS-style row of a list; nothing is shown without a \"title\" child.",
      {
          tovikTileSpec("onTap", "Function?", "Called when the row is tapped."),
          tovikTileSpec("padding", "EdgeInsets?", "Space around the contents."),
          tovikTileSpec("backgroundColor", "Color?", "Colour behind the row."),
          tovikTileSpec("backgroundColorActivated", "Color?", "Colour behind the row while pressed."),
      },
      {{std::string("title"), true},
       {std::string("subtitle"), false},
       {std::string("leading"), false},
       {std::string("trailing"), false},
       {std::string("additionalInfo"), false}},
      false};
  return &table;
}

quillon::ViewRef TovikCupertinoListSectionBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  quillon::ViewList rows = tovikNonSlotViews(children, {"header", "footer"});
  auto section = std::make_shared<quillon::CupertinoListSection>(
      rows.empty() ? std::nullopt : std::optional<quillon::ViewList>(std::move(rows)),
      params->getWidgetKey());
  section->header = tovikSlotView(children, "header");
  section->footer = tovikSlotView(children, "footer");
  section->backgroundColor = params->getColor("backgroundColor");
  section->separatorColor = params->getColor("separatorColor");
  if (auto margin = tovikReadObjectAttribute(*params, "margin", "EdgeInsets", [](const TovikValueObject& o) {
        return TovikValueParser::parseEdgeInsets(o);
      }))
    section->margin = *margin;
  return section;
}

const TovikParamTable* TovikCupertinoListSectionBuilder::paramTable() const {
  static const TovikParamTable table{
      "An iOS-style group of rows with an optional header and footer; the other children are the rows.",
      {
          tovikTileSpec("backgroundColor", "Color?",
                        "Colour behind the section; absent: the grouped system background."),
          tovikTileSpec("separatorColor", "Color?", "Colour of the lines between rows."),
          tovikTileSpec("margin", "EdgeInsets?", "Space around the section; absent: none."),
      },
      {{std::string("header"), false}, {std::string("footer"), false}, {std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
