/*
 * Paints the layout overlay's decorations in a small headless window and compares each frame with
 * a stored picture. A test fills in the painter's rectangles and labels, and the geometry and text
 * helpers behind some of them are also checked directly, so a wrong number is caught apart from a
 * wrong picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/edit_canvas/layout_overlay_painter.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/views/paint_views.h"
#include "render/tests/picture_compare.h"

namespace tovik::editor {
namespace edit_canvas_overlay_picture_test {

using quillon::Rect;

// Paints one overlay painter over white at 160 × 120.
const quillon::Image& overlayPicture(quillon::HeadlessHost& host, std::shared_ptr<LayoutOverlayPainter> painter) {
  host.render(quillon::makeView<quillon::ColoredBox>(quillon::colors::white,
                                                     quillon::makeView<quillon::CustomPaint>(painter)));
  // The reference comes from the host, so the host must outlive the comparison.
  return host.frame();
}

TEST(EditCanvasOverlayPicture, SelectedColumnWithItsTagAndAxis) {
  quillon::HeadlessHost host({160, 120});
  auto painter = std::make_shared<LayoutOverlayPainter>(project::TovikColors::light);
  painter->scale = 0.5;
  painter->selectedRect = Rect::fromLTWH(20, 30, 120, 60);
  painter->selectedLabel = "Column";
  // Hovering the selected element draws no second outline.
  painter->hoverRect = painter->selectedRect;
  painter->hoverLabel = "Column";
  // The rectangle is in window pixels and the tag in document pixels: at scale 0.5, 120 by 60
  // reads 240×120.
  EXPECT_EQ(overlaySelectionTag("Column", *painter->selectedRect, 0.5), "Column \xC2\xB7 240\xC3\x97" "120");
  EXPECT_TRUE(render::testing::matchesReviewedPicture(overlayPicture(host, painter), "pictures/edit_overlay_selection.png"));
}

TEST(EditCanvasOverlayPicture, DropTargetWithItsBarGapAndGhost) {
  quillon::HeadlessHost host({160, 120});
  auto painter = std::make_shared<LayoutOverlayPainter>(project::TovikColors::light);
  OverlayDropTarget target;
  target.rect = Rect::fromLTWH(20, 10, 120, 100);
  // The children are 12 apart, from 40 to 52 and from 72 to 84, and the second is the widest,
  // reaching x = 130.
  target.childRects = {Rect::fromLTWH(30, 20, 80, 20), Rect::fromLTWH(30, 52, 100, 20), Rect::fromLTWH(30, 84, 60, 20)};
  target.index = 1;
  painter->dropTarget = target;
  painter->ghostRect = Rect::fromLTWH(60, 60, 80, 20);
  painter->ghostLabel = "SizedBox";

  const auto bar = overlayInsertionBar(target);
  ASSERT_TRUE(bar);
  // Index 1 is the gap between the first two children, so the bar lies halfway, at (40 + 52) / 2 =
  // 46, and spans the children's full extent from 30 to 130.
  EXPECT_EQ(bar->from, (quillon::Offset{30, 46}));
  EXPECT_EQ(bar->to, (quillon::Offset{130, 46}));
  EXPECT_EQ(bar->gap, 12);
  // Before the first child: the leading edge and no gap; an empty container gets no bar.
  target.index = 0;
  EXPECT_EQ(overlayInsertionBar(target), (OverlayInsertionBar{{30, 20}, {130, 20}, std::nullopt}));
  target.childRects.clear();
  EXPECT_EQ(overlayInsertionBar(target), std::nullopt);

  EXPECT_TRUE(render::testing::matchesReviewedPicture(overlayPicture(host, painter), "pictures/edit_overlay_drop.png"));
}

TEST(EditCanvasOverlayPicture, PaddingHandlesAndATagAtTheTopEdge) {
  quillon::HeadlessHost host({160, 120});
  auto painter = std::make_shared<LayoutOverlayPainter>(project::TovikColors::light);
  // The top lies 4 pixels above the picture, so there is no room for the tag over the rectangle.
  painter->selectedRect = Rect::fromLTWH(30, -4, 100, 90);
  painter->selectedLabel = "Padding";
  painter->paddingRect = painter->selectedRect;
  painter->highlightRect = Rect::fromLTWH(50, 100, 30, 12);  // shown while nothing is hovered
  EXPECT_TRUE(render::testing::matchesReviewedPicture(overlayPicture(host, painter), "pictures/edit_overlay_padding.png"));
}

}  // namespace edit_canvas_overlay_picture_test
}  // namespace tovik::editor
