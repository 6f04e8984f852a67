/*
 * Turns parameters and child elements into one list row. build() reads the two callbacks and the
 * two background colours first, then gives a quillon::Builder view a lambda that fills a
 * quillon::ListTile once it is run with a context. Children reach the tile by slot name through
 * tovikSlotView, while the other settings come from the parameters, some of them by way of the
 * table from paramTable(). Parameter names are plain strings in both methods, so a rename has to
 * be made in build() and in the table together.
 */
#include "render/builders/widgets/tiles/tovik_list_tile_builder.h"

#include "quillon/material/list_tile.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/buttons/tovik_button_callbacks.h"
#include "render/builders/widgets/tiles/tovik_tile_attributes.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// The tile is made inside the lambda, so a setting added to the row belongs there. A child that
// matches none of the four slot names read below is left out of the row without a message.
quillon::ViewRef TovikListTileBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikVoidCallback onTap = params->getVoidCallback("onTap");
  const TovikVoidCallback onLongPress = params->getVoidCallback("onLongPress");
  // Each of these colours is used twice in the lambda: as the tile's own setting and in the test
  // that decides whether the tile is wrapped.
  const std::optional<quillon::Color> tileColor = params->getColor("tileColor");
  const std::optional<quillon::Color> selectedTileColor = params->getColor("selectedTileColor");
  // Fetched outside the lambda so that the lambda does not need `this`. The raw pointer may be
  // kept because the table is a function-local static that lasts as long as the process.
  const TovikParamTable* table = paramTable();
  // Captures by value: `children` is a reference parameter, and [=] copies the vector behind it,
  // so the lambda can run after the caller's vector is gone. Capturing by reference would leave it
  // dangling.
  auto view = quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    const TovikParams& p = *params;
    auto tile = std::make_shared<quillon::ListTile>(p.getWidgetKey());
    tile->title = tovikSlotView(children, "title");
    tile->subtitle = tovikSlotView(children, "subtitle");
    tile->leading = tovikSlotView(children, "leading");
    tile->trailing = tovikSlotView(children, "trailing");
    // The handlers need the Builder's own context, which exists only while the lambda runs, so
    // they cannot be made next to the callbacks above.
    tile->onTap = tovikPressHandler(onTap, context);
    tile->onLongPress = tovikPressHandler(onLongPress, context);
    tile->tileColor = tileColor;
    tile->selectedTileColor = selectedTileColor;
    // An optional type lets "not given" reach the tile as an empty value. The settings read as
    // plain bool (enabled, selected, isThreeLine) are the ones that carry a default text in the
    // table.
    tile->dense = tovikTableGet<std::optional<bool>>(p, *table, "dense");
    tile->enabled = tovikTableGet<bool>(p, *table, "enabled");
    tile->selected = tovikTableGet<bool>(p, *table, "selected");
    tile->contentPadding = tovikReadObjectAttribute(
        p, "contentPadding", "EdgeInsets",
        [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); });
    tile->selectedColor = p.getColor("selectedColor");
    tile->iconColor = p.getColor("iconColor");
    tile->textColor = p.getColor("textColor");
    // Shape, density and title alignment are assigned only when a value was read; otherwise the
    // ListTile keeps what it was constructed with.
    if (auto shape =
            tovikReadObjectAttribute(p, "shape", "OutlinedBorder", TovikValueParser::parseOutlinedBorder))
      tile->shape = tovikToolkitButtonShape(*shape);
    if (auto density = tovikReadObjectAttribute(p, "visualDensity", "VisualDensity",
                                                TovikValueParser::parseVisualDensity))
      tile->visualDensity = tovikToolkitVisualDensity(*density);
    // The text goes through tovikParseTitleAlignment, so "bottom" becomes the bottom alignment and
    // a text it does not know becomes threeLine.
    if (auto alignment = tovikTableGet<std::optional<std::string>>(p, *table, "titleAlignment"))
      tile->titleAlignment = tovikParseTitleAlignment(*alignment);
    tile->isThreeLine = tovikTableGet<bool>(p, *table, "isThreeLine");
    tile->horizontalTitleGap = tovikTableGet<std::optional<double>>(p, *table, "horizontalTitleGap");
    tile->minVerticalPadding = tovikTableGet<std::optional<double>>(p, *table, "minVerticalPadding");
    tile->minLeadingWidth = tovikTableGet<std::optional<double>>(p, *table, "minLeadingWidth");
    // Tests whether a colour is present, not what it is: a fully transparent tileColor still gets
    // the tile wrapped, and selectedTileColor alone is enough even while the tile is not selected.
    return tovikWrapTileColor(tile, tileColor || selectedTileColor);
  });
  return view;
}

// Built on the first call and shared by every later one, so the returned pointer stays valid and
// callers must not delete it.
const TovikParamTable* TovikListTileBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style row of a list with a title, subtitle, leading and trailing views.",
      {
          tovikTileSpec("onTap", "Function?", "Runs when the tile is tapped: a callback or an action text."),
          tovikTileSpec("onLongPress", "Function?", "Runs when the tile is long-pressed."),
          tovikTileSpec("tileColor", "Color?", "Colour behind the tile."),
          tovikTileSpec("selectedTileColor", "Color?", "Colour behind the tile while selected."),
          tovikTileSpec("dense", "bool?", "Whether the tile is smaller."),
          tovikTileSpec("enabled", "bool", "Whether the tile takes input.", "true"),
          tovikTileSpec("selected", "bool", "Whether the tile is shown selected.", "false"),
          tovikTileSpec("contentPadding", "EdgeInsets?", "Space around the contents."),
          tovikTileSpec("selectedColor", "Color?", "Text and icon colour while selected."),
          tovikTileSpec("iconColor", "Color?", "Colour of the leading and trailing icons."),
          tovikTileSpec("textColor", "Color?", "Colour of the title and subtitle."),
          tovikTileSpec("shape", "OutlinedBorder?", "Outline of the tile."),
          tovikTileSpec("visualDensity", "VisualDensity?", "How compact the tile is."),
          {.name = "titleAlignment",
           .type = "String?",
           .allowedValues = {"top", "center", "bottom", "threeLine", "titleHeight"},
           .summary = "Where leading and trailing sit against the title."},
          tovikTileSpec("isThreeLine", "bool", "Whether the subtitle takes two lines.", "false"),
          tovikTileSpec("horizontalTitleGap", "double?", "Space between the title and leading or trailing."),
          tovikTileSpec("minVerticalPadding", "double?", "Least space above and below the contents."),
          tovikTileSpec("minLeadingWidth", "double?", "Least width of the leading view."),
      },
      {{std::string("title"), false},
       {std::string("subtitle"), false},
       {std::string("leading"), false},
       {std::string("trailing"), false}},
      false};
  return &table;
}

}  // namespace tovik::render
