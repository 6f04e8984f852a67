/*
 * Small helpers that turn texts and child elements into what a list tile takes. The two parsers
 * map a text to an enum with a fallback, and the slot functions split one child list into named
 * views and the rest, both relying on tovikGetChildById for the match. The remaining helpers wrap
 * a finished tile and shorten the writing of parameter rows.
 */
#include "render/builders/widgets/tiles/tovik_tile_attributes.h"

#include "quillon/theme/material.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {

// Matching is exact, so "Top" gives threeLine. A new value needs a line here as well as an entry
// in the allowedValues of the tile's parameter table.
quillon::ListTileTitleAlignment tovikParseTitleAlignment(const std::string& text) {
  using A = quillon::ListTileTitleAlignment;
  if (text == "top") return A::top;
  if (text == "center") return A::center;
  if (text == "bottom") return A::bottom;
  if (text == "titleHeight") return A::titleHeight;
  return A::threeLine;
}

quillon::ListTileControlAffinity tovikParseControlAffinity(const std::string& text) {
  if (text == "leading") return quillon::ListTileControlAffinity::leading;
  if (text == "trailing") return quillon::ListTileControlAffinity::trailing;
  return quillon::ListTileControlAffinity::platform;
}

// Takes no build context, so the text direction around the tile cannot change the result.
quillon::Alignment tovikExpandedAlignment(const TovikAlignmentGeometry& geometry) {
  return geometry.resolve(quillon::TextDirection::ltr);
}

quillon::ViewRef tovikSlotView(const std::vector<language::TovikElementPtr>& children,
                               const std::string& name) {
  language::TovikElementPtr child = tovikGetChildById(children, name);
  return child ? buildWidgetFromTovikElement(child) : nullptr;
}

quillon::ViewList tovikNonSlotViews(const std::vector<language::TovikElementPtr>& children,
                                    const std::vector<std::string>& slots) {
  quillon::ViewList views;
  for (const language::TovikElementPtr& child : children) {
    bool isSlot = false;
    // Looks the child up in a list of its own, which applies the same match as tovikSlotView. With
    // slots {"title"} and ids title, a, title, both title children are skipped and only a is
    // built.
    for (const std::string& name : slots) isSlot = isSlot || tovikGetChildById({child}, name) == child;
    if (isSlot) continue;
    if (quillon::ViewRef view = buildWidgetFromTovikElement(child)) views.push_back(std::move(view));
  }
  return views;
}

quillon::ViewRef tovikWrapTileColor(quillon::ViewRef tile, bool hasTileColor) {
  if (!hasTileColor) return tile;
  return quillon::makeView<quillon::Material>(std::move(tile), quillon::MaterialType::transparency);
}

TovikParamSpec tovikTileSpec(std::string name, std::string type, std::string summary,
                             std::optional<std::string> defaultValue) {
  // Designated initializers must follow the order in which the struct declares its fields, hence
  // defaultValue before summary. Rows with allowedValues are written out in full, as this helper
  // has no parameter for them.
  return {.name = std::move(name),
          .type = std::move(type),
          .defaultValue = std::move(defaultValue),
          .summary = std::move(summary)};
}

}  // namespace tovik::render
