/*
 * Draws the outline panel of one analysis result. A build with no result, or with one that yields
 * no named element, ends in a centred message. Otherwise it builds the node tree, flattens it into
 * rows and hands both to a list that asks for its rows by index. The tree and the rows share one
 * holder, which the list's callback keeps alive after the build has returned. Lines stay 0-based
 * throughout, except in the number painted on a row.
 */
#include "editor/widgets/file_outline/file_outline_widget.h"

#include "editor/widgets/file_outline/outline_node.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/material.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

quillon::TextStyle outlineStyle(double size, std::uint32_t color) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = quillon::Color(color);
  return style;
}

quillon::ViewRef outlineMessage(const std::string& text, const project::TovikColors& colors) {
  return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(text, outlineStyle(12, colors.textMuted)));
}

// Rebuilt with every analysis result, so the nodes live with the list that shows them.
struct OutlineRows {
  // The items point into this tree, so it is filled first and left alone afterwards; growing or
  // replacing the vector would leave them dangling.
  std::vector<OutlineNode> nodes;
  std::vector<OutlineItem> items;
};

// Lays out icon, label and line number from left to right. The item's node must not be null, which
// holds for the items outlineItemsOf makes.
quillon::ViewRef outlineRow(const OutlineItem& item, const std::function<void(int)>& onLineTap,
                            const project::TovikColors& colors) {
  const OutlineNode& node = *item.node;
  const OutlineKindLook look = outlineKindLook(node.kind);
  quillon::TextStyle iconStyle = outlineStyle(14, look.color);
  iconStyle.height = 1.0;
  quillon::TextSpan label;
  label.children.push_back({node.name, outlineStyle(12, colors.textSecondary), {}});
  if (node.detail) label.children.push_back({" " + *node.detail, outlineStyle(12, colors.textMuted), {}});
  auto text = std::make_shared<quillon::Text>(label);
  // One unwrapped line with an ellipsis keeps a long text value from making the row taller; the
  // Expanded around it leaves the line number its place.
  text->maxLines = 1;
  text->softWrap = false;
  text->overflow = quillon::TextOverflow::ellipsis;
  quillon::ViewList parts{quillon::makeView<quillon::SizedBox>(
                              14.0, 14.0, quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(look.icon, iconStyle))),
                          quillon::makeView<quillon::SizedBox>(6.0, std::nullopt), quillon::makeView<quillon::Expanded>(text)};
  // Shown counting from 1: a stored line of 0 reads "1", while the tap below still passes 0.
  if (node.line) parts.push_back(quillon::makeView<quillon::Text>(std::to_string(*node.line + 1), outlineStyle(11, colors.textFaint)));
  // Each level indents by 16, so a node at depth 2 starts at 12 + 32 = 44.
  auto row = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(12 + 16.0 * item.depth, 2, 8, 2),
                                                 quillon::makeView<quillon::Row>(parts));
  // With no line to go to, or nobody to tell, the row stays plain and does not react to taps.
  if (!node.line || !onLineTap) return row;
  auto ink = std::make_shared<quillon::InkWell>(row);
  // Handler and line are copied, so the tap does not depend on the item or the node.
  ink->onTap = [onLineTap, line = *node.line] { onLineTap(line); };
  return ink;
}

}  // namespace

quillon::ViewRef FileOutlineWidget::build(quillon::BuildContext& context) const {
  const auto texts = editor_ui::editorLocalizationsOrEnglish(context);
  if (!result) return outlineMessage(texts->outlineNoData(), colors);
  auto rows = std::make_shared<OutlineRows>();
  rows->nodes = outlineNodesOf(*result);
  if (rows->nodes.empty()) return outlineMessage(texts->outlineEmptyFile(), colors);
  rows->items = outlineItemsOf(rows->nodes);

  quillon::TextStyle heading = outlineStyle(11, colors.textMuted);
  heading.fontWeight = quillon::FontWeight{600};
  heading.letterSpacing = 0.5;
  // The callback holds the rows by shared pointer and copies of the handler and colours, so it
  // needs nothing from this view when a row is built later.
  auto list = quillon::ListView::builder(
      [rows, onTap = onLineTap, colors = colors](quillon::BuildContext&, int index) {
        return outlineRow(rows->items[static_cast<std::size_t>(index)], onTap, colors);
      },
      static_cast<int>(rows->items.size()));
  list->padding = quillon::EdgeInsets::fromLTRB(0, 4, 0, 0);
  quillon::FlexConfig stretch;
  stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Material>(
      quillon::makeView<quillon::ColoredBox>(
          quillon::Color(colors.backgroundSurface),
          quillon::makeView<quillon::Column>(
              quillon::ViewList{quillon::makeView<quillon::Padding>(
                                    quillon::EdgeInsets::fromLTRB(12, 8, 8, 4),
                                    quillon::makeView<quillon::Text>(texts->outlineHeading(), heading)),
                                quillon::makeView<quillon::Expanded>(list)},
              stretch)),
      quillon::MaterialType::transparency);
}

}  // namespace tovik::editor
