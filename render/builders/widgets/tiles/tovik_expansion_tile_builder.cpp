#include "render/builders/widgets/tiles/tovik_expansion_tile_builder.h"

#include "quillon/material/expansion_tile.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/tiles/tovik_tile_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

quillon::CrossAxisAlignment crossAlignmentOf(const std::string& text) {
  if (text == "start") return quillon::CrossAxisAlignment::start;
  if (text == "end") return quillon::CrossAxisAlignment::end;
  if (text == "stretch") return quillon::CrossAxisAlignment::stretch;
  return quillon::CrossAxisAlignment::center;
}

std::optional<quillon::ButtonShape> shapeAttribute(const TovikParams& params, const std::string& key) {
  auto shape = tovikReadObjectAttribute(params, key, "OutlinedBorder", TovikValueParser::parseOutlinedBorder);
  if (!shape) return std::nullopt;
  return tovikToolkitButtonShape(*shape);
}

}  // namespace

quillon::ViewRef TovikExpansionTileBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  const TovikParams& p = *params;
  quillon::ViewRef title = tovikSlotView(children, "title");
  auto tile = std::make_shared<quillon::ExpansionTile>(
      title ? title : tovikEmptyBox(),
      tovikNonSlotViews(children, {"title", "subtitle", "leading", "trailing"}), p.getWidgetKey());
  tile->subtitle = tovikSlotView(children, "subtitle");
  tile->leading = tovikSlotView(children, "leading");
  tile->trailing = tovikSlotView(children, "trailing");
  tile->initiallyExpanded = tovikTableGet<bool>(p, table, "initiallyExpanded");
  tile->maintainState = tovikTableGet<bool>(p, table, "maintainState");
  const auto insets = [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); };
  tile->tilePadding = tovikReadObjectAttribute(p, "tilePadding", "EdgeInsets", insets);
  tile->childrenPadding = tovikReadObjectAttribute(p, "childrenPadding", "EdgeInsets", insets);
  if (auto cross = tovikTableGet<std::optional<std::string>>(p, table, "expandedCrossAxisAlignment"))
    tile->expandedCrossAxisAlignment = crossAlignmentOf(*cross);
  const language::TovikValue alignment = p.get<language::TovikValue>("expandedAlignment");
  if (!alignment.isNone())
    tile->expandedAlignment = tovikExpandedAlignment(TovikValueParser::parseAlignmentGeometry(alignment));
  tile->backgroundColor = p.getColor("backgroundColor");
  tile->collapsedBackgroundColor = p.getColor("collapsedBackgroundColor");
  tile->textColor = p.getColor("textColor");
  tile->collapsedTextColor = p.getColor("collapsedTextColor");
  tile->iconColor = p.getColor("iconColor");
  tile->collapsedIconColor = p.getColor("collapsedIconColor");
  tile->shape = shapeAttribute(p, "shape");
  tile->collapsedShape = shapeAttribute(p, "collapsedShape");
  if (auto clip = tovikTableGet<std::optional<std::string>>(p, table, "clipBehavior"))
    tile->clipBehavior = TovikValueParser::parseClip(*clip);
  tile->dense = tovikTableGet<std::optional<bool>>(p, table, "dense");
  if (auto density =
          tovikReadObjectAttribute(p, "visualDensity", "VisualDensity", TovikValueParser::parseVisualDensity))
    tile->visualDensity = tovikToolkitVisualDensity(*density);
  tile->enableFeedback = tovikTableGet<std::optional<bool>>(p, table, "enableFeedback");
  return tile;
}

const TovikParamTable* TovikExpansionTileBuilder::paramTable() const {
  static const TovikParamTable table{
      "A list tile that opens and closes the children below it; children other than the slots are its "
      "content.",
      {
          tovikTileSpec("initiallyExpanded", "bool", "Whether the tile starts open.", "false"),
          tovikTileSpec("maintainState", "bool", "Whether the content is kept while closed.", "false"),
          tovikTileSpec("tilePadding", "EdgeInsets?", "Space around the header."),
          {.name = "expandedCrossAxisAlignment",
           .type = "String?",
           .allowedValues = {"start", "end", "stretch", "center"},
           .summary = "How the content lines up across."},
          tovikTileSpec("expandedAlignment", "Alignment?", "Where the content sits inside the tile."),
          tovikTileSpec("childrenPadding", "EdgeInsets?", "Space around the content."),
          tovikTileSpec("backgroundColor", "Color?", "Colour while open."),
          tovikTileSpec("collapsedBackgroundColor", "Color?", "Colour while closed."),
          tovikTileSpec("textColor", "Color?", "Header text colour while open."),
          tovikTileSpec("collapsedTextColor", "Color?", "Header text colour while closed."),
          tovikTileSpec("iconColor", "Color?", "Icon colour while open."),
          tovikTileSpec("collapsedIconColor", "Color?", "Icon colour while closed."),
          tovikTileSpec("shape", "OutlinedBorder?", "Outline while open."),
          tovikTileSpec("collapsedShape", "OutlinedBorder?", "Outline while closed."),
          tovikTileSpec("clipBehavior", "String?", "How the content is clipped to the shape."),
          tovikTileSpec("dense", "bool?", "Whether the header is smaller."),
          tovikTileSpec("visualDensity", "VisualDensity?", "How compact the header is."),
          tovikTileSpec("enableFeedback", "bool?", "Whether taps give feedback."),
      },
      {{std::string("title"), false},
       {std::string("subtitle"), false},
       {std::string("leading"), false},
       {std::string("trailing"), false},
       {std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
