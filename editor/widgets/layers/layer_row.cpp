/*
 * Builds one row of the layers list from a node's record, its selection flag and the colours
 * passed in. The view keeps no state: a change of selection arrives as a new row, and a tap goes
 * out through onTap.
 */
#include "editor/widgets/layers/layer_row.h"

#include "editor/widgets/layers/layers_glyphs.h"
#include "editor/widgets/layers/layers_panel_widget.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

quillon::ViewRef LayerRow::build(quillon::BuildContext&) const {
  const quillon::Color primary(colors.primary);
  const quillon::Color faint(colors.textFaint);
  // One colour serves both the dot and the eye, so they change together on selection.
  const quillon::Color mark = selected ? primary : faint;
  quillon::BoxDecoration dot;
  dot.color = mark;
  dot.borderRadius = quillon::BorderRadius::circular(kDotSize / 2);
  quillon::ViewList parts{
      quillon::makeView<quillon::SizedBox>(kDotSize, kDotSize, quillon::makeView<quillon::DecoratedBox>(dot)),
      quillon::makeView<quillon::SizedBox>(8.0, std::nullopt)};
  if (node.nonVisual) {
    parts.push_back(layersVisibilityOffGlyph(12, mark));
    parts.push_back(quillon::makeView<quillon::SizedBox>(6.0, std::nullopt));
  }
  quillon::TextStyle style;
  style.fontSize = 12;
  if (selected) {
    style.fontWeight = quillon::FontWeight{600};
    style.color = primary;
  } else {
    // Selection wins over the non-visual look: a selected non-visual row keeps its eye but is
    // neither faint nor italic.
    style.color = node.nonVisual ? faint : quillon::Color(colors.textSecondary);
    if (node.nonVisual) style.fontStyle = quillon::FontStyle::italic;
  }
  auto name = std::make_shared<quillon::Text>(node.name, style);
  name->maxLines = 1;
  name->softWrap = false;
  name->overflow = quillon::TextOverflow::ellipsis;
  // The name takes the width left over, which is what lets a long one end in an ellipsis.
  parts.push_back(quillon::makeView<quillon::Expanded>(name));
  quillon::ViewRef row = quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(LayersPanelWidget::rowInset(node.depth), 0, LayersPanelWidget::kInset, 0),
      quillon::makeView<quillon::Row>(parts));
  if (selected) row = quillon::makeView<quillon::ColoredBox>(primary.withOpacity(0.16), row);
  auto tap = std::make_shared<quillon::GestureDetector>(
      quillon::makeView<quillon::SizedBox>(std::nullopt, LayersPanelWidget::kRowHeight, row));
  // Makes the empty parts of the row tappable too, not just the dot and text.
  tap->behavior = quillon::HitTestBehavior::opaque;
  tap->onTap = onTap;
  return tap;
}

}  // namespace tovik::editor
