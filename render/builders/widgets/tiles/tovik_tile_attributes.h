#pragma once

// The text names and shared readings of the list tile elements.

#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_element.h"
#include "quillon/foundation/alignment.h"
#include "quillon/material/list_tile.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/values/geometry/tovik_alignment_geometry.h"

namespace tovik::render {

struct TovikParamSpec;

// "top", "center", "bottom", "threeLine", "titleHeight"; any other text "threeLine".
quillon::ListTileTitleAlignment tovikParseTitleAlignment(const std::string& text);
// "leading" and "trailing"; any other text the platform's side.
quillon::ListTileControlAffinity tovikParseControlAffinity(const std::string& text);
// A plain alignment as it comes; a directional one read for left-to-right text.
quillon::Alignment tovikExpandedAlignment(const TovikAlignmentGeometry& geometry);

// The slot's built view, or null when absent or building to nothing.
quillon::ViewRef tovikSlotView(const std::vector<language::TovikElementPtr>& children,
                               const std::string& name);
// Children whose raw `id` is none of `slots`, built in order, those that give nothing left out.
quillon::ViewList tovikNonSlotViews(const std::vector<language::TovikElementPtr>& children,
                                    const std::vector<std::string>& slots);

// With a tile colour, the tile sits on its own transparent surface so that the colours are
// painted right behind it; otherwise the tile is returned alone.
quillon::ViewRef tovikWrapTileColor(quillon::ViewRef tile, bool hasTileColor);

TovikParamSpec tovikTileSpec(std::string name, std::string type, std::string summary,
                             std::optional<std::string> defaultValue = std::nullopt);

}  // namespace tovik::render
