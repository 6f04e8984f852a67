/*
 * Times pointer lookups on a synthetic node list, without a board or a view. The list is built
 * once, and a drag session set up over it is reused while the pointer moves down the column. Each
 * iteration finds the candidate, the hits and the drop target for one point, and passes the target
 * on to the next.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/edit_canvas/layout_overlay_geometry.h"

namespace {

// 2,000 nodes: a column of 400 rows, each with four boxes, every node placed and in a document.
tovik::editor::OverlayNodeList editOverlayBenchNodes() {
  auto nodes = std::make_shared<tovik::editor::OverlayNodes>();
  auto add = [&](const std::string& name, std::int64_t depth, double left, double top, double width, double height) {
    tovik::editor::InspectorTreeNode node;
    // The id carries the node's index in the list, and the source line is that index plus one.
    node.id = "e" + std::to_string(nodes->size());
    node.name = name;
    node.depth = depth;
    node.left = left;
    node.top = top;
    node.width = width;
    node.height = height;
    node.source = tovik::editor::InspectorNodeSource{"/p/tovik/home.tovik", static_cast<std::int64_t>(nodes->size() + 1), 0};
    nodes->push_back(node);
  };
  add("Column", 0, 0, 0, 400, 8000);
  for (int row = 0; row < 400; ++row) {
    add("Row", 1, 0, row * 20.0, 400, 20);
    for (int box = 0; box < 3; ++box) add("SizedBox", 2, box * 100.0, row * 20.0, 90, 20);
    add("Text", 2, 300, row * 20.0, 90, 20);
  }
  // The loops make 1 + 400 * 5 = 2,001 nodes, so this drops the last row's text.
  nodes->resize(2000);
  return nodes;
}

// Goal: one hover, click and drop-target resolution on 2,000 nodes in 1 ms or less.
void BM_EditOverlayHitTest(benchmark::State& state) {
  const tovik::editor::OverlayNodeList nodes = editOverlayBenchNodes();
  tovik::editor::OverlayDragSession drag;
  drag.nodes = nodes;
  drag.parents = tovik::editor::overlayParentIndices(*nodes);
  // These indexes follow the build order: 0 is the column, 1 the first row, 2 its first box and 3
  // the next box. A change to the node list must keep them in step.
  drag.start = 2;
  drag.end = 3;
  drag.parentIndex = 1;
  drag.id = (*nodes)[2].id;
  drag.source = *(*nodes)[2].source;
  std::optional<tovik::editor::OverlayDropTarget> previous;
  double y = 0;
  for (auto _ : state) {
    // At x 150 the point is within the second box of a row, which spans 100 to 190.
    const quillon::Offset point{150, y};
    benchmark::DoNotOptimize(tovik::editor::overlayCandidateAt(*nodes, 1, point));
    benchmark::DoNotOptimize(tovik::editor::overlayHitsAt(*nodes, 1, point));
    previous = tovik::editor::overlayResolveTarget(drag, 1, point, previous);
    benchmark::DoNotOptimize(previous);
    // A step of 37 passes the row height of 20, so each point lands in another row. The highest y
    // is 7,918, still inside the 8,000 high column, and then it returns to 0.
    y = y >= 7900 ? 0 : y + 37;
  }
}
BENCHMARK(BM_EditOverlayHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
