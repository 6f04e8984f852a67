/*
 * Draws one row of the commit graph around its middle height: lines from the row above end there,
 * lines to the row below start there, and the dot is put on top. Rows of equal lane width meet at
 * their edges, because a lane's centre depends on its number and that width alone. The constructor
 * makes the palette non-empty, which laneColor relies on for its modulo.
 */
#include "editor/git_window/git_lanes_painter.h"

#include <algorithm>

#include "quillon/painting/canvas.h"
#include "quillon/painting/vector_path.h"

namespace tovik::editor {

GitLanesPainter::GitLanesPainter(int lane, std::vector<git::GitGraphEdge> edges, std::vector<int> incoming,
                                 int columns, int mainLane, Look look)
    : lane_(lane),
      edges_(std::move(edges)),
      incoming_(std::move(incoming)),
      columns_(columns),
      mainLane_(mainLane),
      look_(std::move(look)) {
  if (look_.colors.empty()) look_.colors = {kGitLaneDefaultColor};
}

// The double modulo keeps negative lanes in range: with 3 colours, lane 4 takes colour 1 and lane
// -1 takes colour 2. The main lane leaves the palette only if a main colour is set.
quillon::Color GitLanesPainter::laneColor(int lane) const {
  if (lane == mainLane_ && look_.mainColor) return quillon::Color(*look_.mainColor);
  const auto count = static_cast<int>(look_.colors.size());
  return quillon::Color(look_.colors[static_cast<size_t>(((lane % count) + count) % count)]);
}

void GitLanesPainter::paint(quillon::Canvas& canvas, quillon::Size size) {
  const double h = size.height;
  auto line = [&](quillon::Color color) {
    quillon::Paint paint = quillon::Paint::stroke(color, look_.stroke);
    paint.strokeCap = quillon::StrokeCap::round;
    return paint;
  };
  auto curve = [&](double x1, double y1, double x2, double y2, quillon::Color color) {
    quillon::Path path;
    path.moveTo(x1, y1);
    path.cubicTo(x1, y1 + 0.55 * (y2 - y1), x2, y2 - 0.55 * (y2 - y1), x2, y2);
    canvas.drawPath(path, line(color));
  };
  // Lanes that bend into the dot get a curve over the upper half, so their straight incoming line
  // is left out. With lane 0, incoming 0 and 1, and edges 1 to 0 and 0 to 0, lane 1 has just the
  // curve and lane 0 runs straight through.
  std::vector<int> converging;
  for (const git::GitGraphEdge& edge : edges_) {
    if (edge.to == lane_ && edge.from != lane_) converging.push_back(edge.from);
  }
  for (int g : incoming_) {
    if (std::find(converging.begin(), converging.end(), g) != converging.end()) continue;
    canvas.drawLine({centre(g), 0}, {centre(g), h / 2}, line(laneColor(g)));
  }
  for (const git::GitGraphEdge& edge : edges_) {
    if (edge.to != lane_ || edge.from == lane_) {
      // A piece leaving the dot takes the colour of the lane it goes to; one from another lane
      // keeps that lane's colour.
      const quillon::Color color = laneColor(edge.from == lane_ ? edge.to : edge.from);
      if (edge.from == edge.to) {
        canvas.drawLine({centre(edge.from), h / 2}, {centre(edge.to), h}, line(color));
      } else {
        curve(centre(edge.from), h / 2, centre(edge.to), h, color);
      }
    } else {
      curve(centre(edge.from), 0, centre(lane_), h / 2, laneColor(edge.from));
    }
  }
  const quillon::Color dot = look_.dotColor ? quillon::Color(*look_.dotColor) : laneColor(lane_);
  canvas.drawCircle({centre(lane_), h / 2}, look_.dotRadius, quillon::Paint::fill(dot));
  if (look_.hollow) canvas.drawCircle({centre(lane_), h / 2}, look_.dotRadius + 2.5, line(dot));
}

bool GitLanesPainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* before = dynamic_cast<const GitLanesPainter*>(&old);
  if (before == nullptr) return true;
  // A field that affects the drawing must be compared here, or a changed value may stay undrawn.
  return before->lane_ != lane_ || before->columns_ != columns_ || before->mainLane_ != mainLane_ ||
         before->look_.mainColor != look_.mainColor || before->look_.dotColor != look_.dotColor ||
         before->look_.hollow != look_.hollow || before->look_.laneWidth != look_.laneWidth ||
         before->look_.dotRadius != look_.dotRadius || before->look_.stroke != look_.stroke ||
         before->edges_ != edges_ || before->incoming_ != incoming_ || before->look_.colors != look_.colors;
}

}  // namespace tovik::editor
