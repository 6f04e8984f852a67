/*
 * Draws the overlay's feedback over the screen: hover and selection outlines, padding handles, the
 * drop target and the ghost of a dragged element. The painter holds optional rectangles and labels
 * already in overlay pixels, and each paint step draws nothing when its rectangle is absent. The
 * scale is used only to turn drawn lengths back into content units for the numbers in tags.
 * overlayInsertionBar and overlaySelectionTag work out their results without a canvas, and the
 * painter then draws them. shouldRepaint compares the same fields that painting reads.
 */
#include "editor/edit_canvas/layout_overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/edit_canvas/layout_overlay_geometry.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/paragraph.h"

namespace tovik::editor {

namespace {

// At full opacity the colour keeps whatever alpha the argb value carries.
quillon::Color overlayColor(std::uint32_t argb, double opacity = 1) {
  quillon::Color color(argb);
  return opacity >= 1 ? color : color.withOpacity(opacity);
}

quillon::Paint overlayStroke(quillon::Color color, double width, quillon::StrokeCap cap = quillon::StrokeCap::butt) {
  quillon::Paint paint = quillon::Paint::stroke(color, width);
  paint.strokeCap = cap;
  return paint;
}

quillon::Paragraph overlayTagText(const std::string& text, double size, int weight) {
  quillon::TextSpan span;
  span.text = text;
  span.style.color = quillon::colors::white;
  span.style.fontSize = size;
  span.style.fontWeight = quillon::FontWeight{weight};
  quillon::ParagraphStyle style;
  style.maxLines = 1;
  style.softWrap = false;
  style.textDirection = quillon::TextDirection::ltr;
  quillon::Paragraph paragraph(span, style);
  // With no width limit the text stays on one line at its natural length, so the callers size
  // their boxes by longestLine().
  paragraph.layout(std::numeric_limits<double>::infinity());
  return paragraph;
}

// A name tag on the rectangle's top edge, kept inside the overlay's top.
void overlayDrawLabel(quillon::Canvas& canvas, const quillon::Rect& rect, const std::string& text,
                      quillon::Color color) {
  quillon::Paragraph paragraph = overlayTagText(text, 8, 700);
  const double width = paragraph.longestLine();
  const double height = paragraph.height();
  // The tag's box is the text height plus 3, so its bottom meets the rectangle's top edge: top 50
  // and text height 10 give a box from 37 to 50. With a top of 5 it would start at -8 and is held
  // at 0, overlapping the rectangle. The inner max keeps the upper bound from falling below 0 when
  // the rectangle starts above the overlay.
  const double top = std::clamp(rect.top - height - 3, 0.0, std::max(rect.top, 0.0));
  const quillon::Rect box = quillon::Rect::fromLTWH(rect.left, top, width + 6, height + 3);
  canvas.drawRRect(quillon::RRect::fromRectAndRadius(box, quillon::Radius::circular(2)), quillon::Paint::fill(color));
  paragraph.paint(canvas, {box.left + 3, box.top + 1.5});
}

void overlayDrawGapLabel(quillon::Canvas& canvas, quillon::Offset centre, quillon::Color color, double gap,
                         double scale) {
  // The gap arrives in overlay pixels and is shown in content units: 12 pixels at scale 0.5 read
  // as 24. Overlapping children give a negative gap, and that, like one rounding to 0, gets no
  // label.
  const double value = std::round(gap / (scale == 0 ? 1 : scale));
  if (value <= 0) return;
  quillon::Paragraph paragraph = overlayTagText(std::to_string(static_cast<long long>(value)), 9, 600);
  const double width = paragraph.longestLine() + 6;
  const double height = paragraph.height() + 2;
  const quillon::Rect box = quillon::Rect::fromCenter(centre, width, height);
  canvas.drawRRect(quillon::RRect::fromRectAndRadius(box, quillon::Radius::circular(2)), quillon::Paint::fill(color));
  paragraph.paint(canvas, {box.left + 3, box.top + 1});
}

void overlayDrawInsertionBar(quillon::Canvas& canvas, quillon::Offset from, quillon::Offset to, quillon::Color color,
                             bool vertical) {
  const quillon::Paint paint = overlayStroke(color, 3, quillon::StrokeCap::round);
  canvas.drawLine(from, to, paint);
  for (quillon::Offset end : {from, to}) {
    // The end ticks run across the bar, 5 pixels to either side, so a vertical bar gets horizontal
    // ticks.
    const quillon::Offset across = vertical ? quillon::Offset{5, 0} : quillon::Offset{0, 5};
    canvas.drawLine(end - across, end + across, paint);
  }
}

void overlayDrawAxis(quillon::Canvas& canvas, const quillon::Rect& rect, quillon::Color color, bool horizontal) {
  // The double arrow is 14 pixels long, so a box under 16 pixels in either direction has no room
  // for it.
  if (rect.width() < 16 || rect.height() < 16) return;
  const quillon::Paint paint = overlayStroke(color.withOpacity(0.7), 1, quillon::StrokeCap::round);
  const double cx = rect.center().dx;
  const double cy = rect.center().dy;
  if (horizontal) {
    canvas.drawLine({cx - 7, cy}, {cx + 7, cy}, paint);
    canvas.drawLine({cx + 7, cy}, {cx + 4, cy - 3}, paint);
    canvas.drawLine({cx + 7, cy}, {cx + 4, cy + 3}, paint);
    canvas.drawLine({cx - 7, cy}, {cx - 4, cy - 3}, paint);
    canvas.drawLine({cx - 7, cy}, {cx - 4, cy + 3}, paint);
  } else {
    canvas.drawLine({cx, cy - 7}, {cx, cy + 7}, paint);
    canvas.drawLine({cx, cy + 7}, {cx - 3, cy + 4}, paint);
    canvas.drawLine({cx, cy + 7}, {cx + 3, cy + 4}, paint);
    canvas.drawLine({cx, cy - 7}, {cx - 3, cy - 4}, paint);
    canvas.drawLine({cx, cy - 7}, {cx + 3, cy - 4}, paint);
  }
}

}  // namespace

// Places the bar at the insertion index among the container's children. The index and childRects
// both count a dragged child that is still in its container, so they number the slots alike. No
// children means no bar, and the caller marks the container in another way.
std::optional<OverlayInsertionBar> overlayInsertionBar(const OverlayDropTarget& target) {
  const std::vector<quillon::Rect>& children = target.childRects;
  if (children.empty()) return std::nullopt;
  const int count = static_cast<int>(children.size());
  const int index = target.index;
  // True only when a child stands on both sides of the slot, which makes index - 1 and index valid
  // subscripts below. Other slots use the outer edge of the first or last child and have no gap.
  const bool between = index > 0 && index < count;
  OverlayInsertionBar bar;
  if (target.horizontal) {
    double top = children.front().top;
    double bottom = children.front().bottom;
    // The bar spans the extent of all children across the axis, so its length does not change as
    // it moves between slots.
    for (const quillon::Rect& r : children) {
      top = std::min(top, r.top);
      bottom = std::max(bottom, r.bottom);
    }
    double x = index <= 0 ? children.front().left
               : between  ? (children[index - 1].right + children[index].left) / 2
                          : children.back().right;
    bar.from = {x, top};
    bar.to = {x, bottom};
    // In a Row, a child ending at 40 and the next starting at 56 put the bar at x = 48 with a gap
    // of 16.
    if (between) bar.gap = children[index].left - children[index - 1].right;
  } else {
    double left = children.front().left;
    double right = children.front().right;
    for (const quillon::Rect& r : children) {
      left = std::min(left, r.left);
      right = std::max(right, r.right);
    }
    double y = index <= 0 ? children.front().top
               : between  ? (children[index - 1].bottom + children[index].top) / 2
                          : children.back().bottom;
    bar.from = {left, y};
    bar.to = {right, y};
    if (between) bar.gap = children[index].top - children[index - 1].bottom;
  }
  return bar;
}

// The size is given in content units, rounded to whole numbers, so it does not follow the zoom: a
// 150 by 60 rectangle at scale 0.5 is tagged as 300 by 120.
std::string overlaySelectionTag(const std::string& name, const quillon::Rect& rect, double scale) {
  const double s = scale == 0 ? 1 : scale;
  auto whole = [](double v) { return std::to_string(static_cast<long long>(std::round(v))); };
  return name + " \xC2\xB7 " + whole(rect.width() / s) + "\xC3\x97" + whole(rect.height() / s);
}

// Later steps cover earlier ones, so the selection lies over the hover outline and the ghost over
// everything else.
void LayoutOverlayPainter::paint(quillon::Canvas& canvas, quillon::Size) {
  paintHover(canvas);
  paintSelection(canvas);
  paintPaddingHandles(canvas);
  if (dropTarget) paintDropTarget(canvas, *dropTarget);
  paintGhost(canvas);
}

void LayoutOverlayPainter::paintHover(quillon::Canvas& canvas) const {
  // The view's own hover takes precedence over a highlight asked for by another view.
  const std::optional<quillon::Rect>& rect = hoverRect ? hoverRect : highlightRect;
  // The selection draws its own outline and tag on that rectangle, so a second set there is left
  // out.
  if (!rect || rect == selectedRect) return;
  canvas.drawRect(*rect, overlayStroke(overlayColor(colors->primary, 0.6), 1.5));
  if (hoverLabel) overlayDrawLabel(canvas, *rect, *hoverLabel, overlayColor(colors->primary));
}

void LayoutOverlayPainter::paintSelection(quillon::Canvas& canvas) const {
  if (!selectedRect) return;
  const quillon::Color primary = overlayColor(colors->primary);
  canvas.drawRect(*selectedRect, overlayStroke(primary, 2));
  if (!selectedLabel) return;
  overlayDrawLabel(canvas, *selectedRect, overlaySelectionTag(*selectedLabel, *selectedRect, scale), primary);
  // The arrow shows the direction in which the container lays out its children, so other elements
  // get none.
  if (*selectedLabel == "Row") overlayDrawAxis(canvas, *selectedRect, primary, true);
  if (*selectedLabel == "Column") overlayDrawAxis(canvas, *selectedRect, primary, false);
}

void LayoutOverlayPainter::paintPaddingHandles(quillon::Canvas& canvas) const {
  if (!paddingRect) return;
  for (PaddingSide side : {PaddingSide::top, PaddingSide::bottom, PaddingSide::left, PaddingSide::right}) {
    // The centres come from the function overlayHandleAt also uses, so the squares stay where the
    // pointer finds them. A corner of the 8-pixel square is about 5.7 pixels from its centre, well
    // within the 11-pixel reach.
    const quillon::Rect square = quillon::Rect::fromCenter(overlayHandleCenter(*paddingRect, side), 8, 8);
    canvas.drawRect(square, quillon::Paint::fill(overlayColor(colors->primary)));
    canvas.drawRect(square, overlayStroke(overlayColor(colors->backgroundPage), 1.5));
  }
}

void LayoutOverlayPainter::paintDropTarget(quillon::Canvas& canvas, const OverlayDropTarget& target) const {
  // The colour tells a move within the same parent from one into another container.
  const quillon::Color color = overlayColor(target.sameParent ? colors->primary : colors->accent);
  canvas.drawRect(target.rect, overlayStroke(color, 2));
  std::optional<OverlayInsertionBar> bar = overlayInsertionBar(target);
  // An empty container has no slots to mark, so a dot at its centre stands in for the bar.
  if (!bar) {
    canvas.drawCircle(target.rect.center(), 4, quillon::Paint::fill(color));
    return;
  }
  // Children in a Row are separated by a vertical bar, so the horizontal flag is passed as the
  // bar's vertical one.
  overlayDrawInsertionBar(canvas, bar->from, bar->to, color, target.horizontal);
  if (bar->gap) {
    const quillon::Offset middle{(bar->from.dx + bar->to.dx) / 2, (bar->from.dy + bar->to.dy) / 2};
    overlayDrawGapLabel(canvas, middle, color, *bar->gap, scale);
  }
}

void LayoutOverlayPainter::paintGhost(quillon::Canvas& canvas) const {
  if (!ghostRect) return;
  const quillon::RRect shape = quillon::RRect::fromRectAndRadius(*ghostRect, quillon::Radius::circular(3));
  canvas.drawRRect(shape, quillon::Paint::fill(overlayColor(colors->primary, 0.12)));
  canvas.drawRRect(shape, overlayStroke(overlayColor(colors->primary, 0.9), 1.5));
  // A label of "?" is treated like a missing one: the ghost is drawn without a tag.
  if (ghostLabel && *ghostLabel != "?") overlayDrawLabel(canvas, *ghostRect, *ghostLabel, overlayColor(colors->primary));
}

bool LayoutOverlayPainter::shouldRepaint(const quillon::CustomPainter& old) const {
  const auto* previous = dynamic_cast<const LayoutOverlayPainter*>(&old);
  // A painter of another type has nothing to compare with, so it is always repainted.
  if (!previous) return true;
  // Every field that paint reads has to appear here. One left out would keep the old picture on
  // screen when only that field changes.
  return previous->colors != colors || previous->dropTarget != dropTarget || previous->highlightRect != highlightRect ||
         previous->hoverRect != hoverRect || previous->hoverLabel != hoverLabel ||
         previous->selectedRect != selectedRect || previous->selectedLabel != selectedLabel ||
         previous->paddingRect != paddingRect || previous->ghostRect != ghostRect ||
         previous->ghostLabel != ghostLabel || previous->scale != scale;
}

}  // namespace tovik::editor
