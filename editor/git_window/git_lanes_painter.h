/*
 * Declares the painter of a graph row and its look; the values it draws from are handed over at
 * construction, and shouldRepaint compares them with those of the painter before it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "git/models/git_graph.h"
#include "quillon/rendering/render_custom_paint.h"

namespace tovik::editor {

inline constexpr std::uint32_t kGitLaneDefaultColor = 0xFF8B8B9E;

// Paints one row of the commit graph: lines entering from above, the row's line pieces and the
// commit's dot.
class GitLanesPainter : public quillon::CustomPainter {
 public:
  struct Look {
    std::vector<std::uint32_t> colors;
    // Unset, the main lane takes its colour from the palette like the others.
    std::optional<std::uint32_t> mainColor;
    // Unset, the dot takes its lane's colour.
    std::optional<std::uint32_t> dotColor;
    double laneWidth = 14;
    double dotRadius = 4;
    double stroke = 1.5;
    bool hollow = false;
  };

  GitLanesPainter(int lane, std::vector<git::GitGraphEdge> edges, std::vector<int> incoming, int columns,
                  int mainLane, Look look);
  void paint(quillon::Canvas& canvas, quillon::Size size) override;
  bool shouldRepaint(const quillon::CustomPainter& old) const override;

 private:
  quillon::Color laneColor(int lane) const;
  // Middle of the lane: at width 14, lane 0 lies at 7 and lane 2 at 35.
  double centre(int lane) const { return lane * look_.laneWidth + look_.laneWidth / 2; }

  int lane_;
  std::vector<git::GitGraphEdge> edges_;
  std::vector<int> incoming_;
  int columns_;
  int mainLane_;
  Look look_;
};

}  // namespace tovik::editor
