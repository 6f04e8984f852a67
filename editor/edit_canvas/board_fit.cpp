/*
 * Works out the board's first placement and a hash that tells one ordered set of artboards from
 * another.
 */
#include "editor/edit_canvas/board_fit.h"

#include <algorithm>
#include <functional>

namespace tovik::editor {

std::optional<BoardFit> fitBoardToViewport(quillon::Size viewport, BoardContentSize content) {
  // Written as negated comparisons so that NaN is turned away too.
  if (!(viewport.width > 0) || !(viewport.height > 0) || !(content.width > 0) || !(content.height > 0))
    return std::nullopt;
  // A 1000 × 800 viewport with 2000 × 1000 content gives min(0.5, 0.8) × 0.95 = 0.475, hence x =
  // 25 and y = 162.5.
  const double scale =
      std::clamp(std::min(viewport.width / content.width, viewport.height / content.height) * 0.95, 0.1, 1.0);
  return BoardFit{scale, std::max(0.0, (viewport.width - content.width * scale) / 2),
                  std::max(0.0, (viewport.height - content.height * scale) / 2)};
}

std::size_t boardIdsHash(const std::vector<ArtboardSpec>& specs) {
  std::size_t hash = specs.size();
  for (const ArtboardSpec& spec : specs)
    hash ^= std::hash<std::string>{}(spec.id) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  return hash;
}

}  // namespace tovik::editor
