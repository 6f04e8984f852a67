/*
 * Builds the views of a tree row from an entry, its look and the theme colours, keeping no state
 * between calls. fileTreeRowView works from the inside out: icon and label side by side, then the
 * indent as left padding, then the background around both. Icons go through fileTreeGlyph and both
 * text lines through fileTreeLabel, so a change of sizing or cutting there reaches every row.
 */
#include "editor/widgets/file_tree/file_tree_row_view.h"

#include "base/text/ascii.h"
#include "editor/core/fs/file_entry.h"
#include "editor/widgets/file_tree/file_tree_widget.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/painting/paragraph.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// No icon font is installed, so the icons are glyphs of the text font.
quillon::ViewRef fileTreeGlyph(const char* glyph, double size, quillon::Color color) {
  quillon::TextStyle style;
  // The glyph is smaller than its box: a 16 pixel icon uses a 12.8 font, centred in a 16 by 16
  // square.
  style.fontSize = size * 0.8;
  style.color = color;
  style.height = 1.0;
  auto text = quillon::makeView<quillon::Text>(glyph, style);
  return quillon::makeView<quillon::SizedBox>(size, size, quillon::makeView<quillon::Center>(text));
}

// One line cut with an ellipsis; a label that does not fit its width shows the whole text in a
// tooltip, as a narrow tree leaves little of a deep row's name.
quillon::ViewRef fileTreeLabel(const std::string& text, double size, quillon::Color color, int weight) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.fontWeight = quillon::FontWeight{weight};
  auto label = std::make_shared<quillon::Text>(text, style);
  label->maxLines = 1;
  label->softWrap = false;
  label->overflow = quillon::TextOverflow::ellipsis;
  // The choice between plain label and tooltip waits for layout, because the width left for the
  // label is known only then.
  return quillon::makeView<quillon::LayoutBuilder>(
      [label, text, style](quillon::BuildContext& context,
                           const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        quillon::ParagraphStyle line;
        line.softWrap = false;
        line.maxLines = 1;
        quillon::Paragraph whole(
            quillon::TextSpan{text, quillon::DefaultTextStyle::of(context).style.merge(style), {}}, line);
        // Laid out without a width limit, so the measure is what the whole line wants and not what
        // is left after cutting.
        whole.layout(quillon::kInfinity);
        // Half a pixel of slack absorbs rounding: a text of 100.4 in a width of 100 still counts
        // as fitting.
        if (whole.maxIntrinsicWidth() <= constraints.maxWidth + 0.5) return label;
        return std::make_shared<quillon::Tooltip>(text, label);
      });
}

}  // namespace

bool isTovikFile(const std::string& name) {
  static const std::string suffix = ".tovik";
  // The size test must come first: for a shorter name the subtraction would wrap around and substr
  // would throw.
  return name.size() >= suffix.size() && base::asciiLowercase(name.substr(name.size() - suffix.size())) == suffix;
}

quillon::ViewRef fileTreeOpenFolderGlyph(double size, quillon::Color color) { return fileTreeGlyph("▿", size, color); }

quillon::ViewRef fileTreeEntryIcon(const FileEntry& entry, double size, const project::TovikColors& colors) {
  // Theme colours that read as glyphs on the tree's surface in either theme.
  if (entry.isDir) return fileTreeGlyph(entry.isExpanded ? "▾" : "▸", size, quillon::Color(colors.warningPressed));
  return fileTreeGlyph("▪", size, quillon::Color(isTovikFile(entry.name) ? colors.primary : colors.textMuted));
}

quillon::ViewRef fileTreeRowView(const FileEntry& entry, const FileTreeRowLook& look,
                                 const project::TovikColors& colors) {
  const bool strong = look.isRoot || look.selected;
  quillon::ViewRef name = fileTreeLabel(entry.name, 12, quillon::Color(strong ? colors.textPrimary : colors.textSecondary),
                                        look.isRoot ? 600 : 400);
  if (look.subtitle) {
    name = quillon::makeView<quillon::Column>(
        quillon::ViewList{name, fileTreeLabel(*look.subtitle, 10, quillon::Color(colors.textSecondary), 400)},
        quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min,
                            .crossAxisAlignment = quillon::CrossAxisAlignment::start});
  }
  // Expanded limits the name to the space beside the icon and the gap, which gives the label a
  // width to be cut at.
  auto content = quillon::makeView<quillon::Row>(quillon::ViewList{
      fileTreeEntryIcon(entry, 16, colors), quillon::makeView<quillon::SizedBox>(6.0, 0.0),
      quillon::makeView<quillon::Expanded>(name)});
  // The extra indent keeps depth 0 off the left edge; depth 2 starts at three indents.
  auto padded = quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(FileTreeWidget::kIndent * look.depth + FileTreeWidget::kIndent, 3, 8, 3), content);
  quillon::Color background{0x00000000};
  // The drop target outranks the selection, so a selected folder under a dragged row shows the
  // drop colour.
  if (look.dropTarget) {
    background = quillon::Color(colors.backgroundActive);
  } else if (look.selected) {
    background = quillon::Color(colors.backgroundHover);
  }
  return quillon::makeView<quillon::ColoredBox>(background, padded);
}

bool fileTreeTextsAreRussian(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
  // A missing scope, or one without texts, counts as not Russian.
  return scope && scope->texts && scope->texts->isRussian();
}

}  // namespace tovik::editor
