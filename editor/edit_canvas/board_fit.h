#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_canvas/artboard_entry.h"
#include "editor/edit_canvas/route_board.h"
#include "quillon/foundation/geometry.h"

namespace tovik::editor {

// How the whole board first shows in its viewport: never enlarged, never below a tenth, centred.
struct BoardFit {
  double scale = 1;
  double x = 0;
  double y = 0;

  bool operator==(const BoardFit&) const = default;
};

// None while the viewport or the content has no area, so the fit is tried again later.
std::optional<BoardFit> fitBoardToViewport(quillon::Size viewport, BoardContentSize content);

// Names the set of artboards, in order: the board is fitted once per set.
std::size_t boardIdsHash(const std::vector<ArtboardSpec>& specs);

}  // namespace tovik::editor
