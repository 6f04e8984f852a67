/*
 * Builds the view of a markdown text as a column of blocks. The widget's build first settles a
 * look (styles, colours, callbacks) from its own fields, then the host's, then the ambient style
 * or theme, and hands it down to the block functions. The blocks come from a tree already read,
 * from the host's reader or from the built-in parser; the first two go through the nested node
 * functions, the last through the flat block ones, and both meet again in the functions for
 * headings, code, tables and text. Formulas are taken out before parsing and put back where
 * placeholders name them.
 */
#include "render/builders/widgets/markdown/tovik_markdown_widget.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>
#include <cstddef>
#include <memory>
#include <vector>

#include "language/markdown/markdown_parser.h"
#include "quillon/layout/container.h"
#include "quillon/layout/intrinsic_box.h"
#include "quillon/layout/overflow_box.h"
#include "quillon/material/divider.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/layout/decoration.h"
#include "quillon/scrolling/scroll_physics.h"
#include "quillon/scrolling/sideways_scroll_view.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/text/selection_atom.h"
#include "quillon/theme/theme.h"
#include "quillon/theme/theme_data.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/markdown/formula_view.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"
#include "render/builders/widgets/markdown/markdown_host_scope.h"
#include "render/builders/widgets/markdown/markdown_inline_flow.h"
#include "render/builders/widgets/markdown/markdown_lazy_table.h"
#include "render/builders/widgets/markdown/markdown_link_taps.h"
#include "render/builders/widgets/markdown/markdown_tree.h"
#include "render/components/fonts/icon_font_registry.h"

namespace tovik::render {
namespace {

using language::MdAlign;
using language::MdSpans;

// The size taken where a style sets none, for headings, gutters and formulas alike.
constexpr double kMarkdownFallbackSize = 14.0;
// Tints code boxes and table borders when the base style has no colour to mute.
const quillon::Color kMarkdownGrey(0xFF9E9E9E);

// What the block functions need for drawing, settled once in build. A nested quote changes a copy,
// so its italics and colour do not reach the blocks after it. The formula list is only pointed to,
// so whatever keeps a look past the build has to clear that pointer, as the lazy table does.
struct MarkdownLook {
  quillon::TextStyle base;
  // The base colour at 0.7 opacity. It is unset when the base style has no colour, and quotes then
  // keep the style's own.
  std::optional<quillon::Color> muted;
  quillon::Color link;
  bool selectable = false;
  std::optional<quillon::Color> codeHighlight;
  std::optional<quillon::Color> rule;
  // Takes the language, empty when none is named, and the code. When set, its view replaces the
  // built-in code box.
  std::function<quillon::ViewRef(const std::string&, const std::string&)> codeBlock;
  std::function<void(const std::string&)> onLink;
  // The formulas taken out of the text, which its runs name by placeholder.
  const std::vector<MarkdownFormula>* formulas = nullptr;
  // What holds the blocks drawn, when they are shared: a view that keeps a block keeps it so.
  std::shared_ptr<const void> blocksOwner;
  double baseSize() const { return base.fontSize.value_or(kMarkdownFallbackSize); }
};

quillon::TextAlign markdownTextAlign(MdAlign align) {
  switch (align) {
    case MdAlign::center: return quillon::TextAlign::center;
    case MdAlign::end: return quillon::TextAlign::end;
    case MdAlign::start: break;
  }
  return quillon::TextAlign::start;
}

// Sets only what the span's marks change, so the caller has to supply the base style beside the
// run.
quillon::TextSpan markdownRun(const language::MdSpan& span, const MarkdownLook& look) {
  quillon::TextSpan run;
  // No formula is drawn inside code, so placeholders there have to become text again.
  run.text = span.code ? restoreFormulaLiterals(span.text) : span.text;
  if (span.bold) run.style.fontWeight = quillon::FontWeight{700};
  if (span.italic) run.style.fontStyle = quillon::FontStyle::italic;
  if (span.code) {
    run.style.fontFamily = "monospace";
    if (look.codeHighlight) run.style.backgroundColor = look.codeHighlight;
  }
  if (span.href) {
    run.style.color = look.link;
    quillon::TextDecoration underline;
    underline.underline = true;
    run.style.decoration = underline;
    run.style.decorationColor = look.link;
  }
  return run;
}

// Code spans do not count, since markdownRun turns their placeholders back into text. Without
// formulas the spans are not searched at all.
bool markdownHasFormula(const MdSpans& spans, const MarkdownLook& look) {
  if (!look.formulas || look.formulas->empty()) return false;
  return std::any_of(spans.begin(), spans.end(),
                     [](const language::MdSpan& span) { return !span.code && hasFormulaPlaceholder(span.text); });
}

// A selection across it copies the formula as it was written in the Markdown.
quillon::ViewRef markdownFormula(const MarkdownFormula& formula, const quillon::TextStyle& style, bool display) {
  // At a font size of 20 a display formula is drawn at 23 and an inline one at 21.
  const double size = style.fontSize.value_or(kMarkdownFallbackSize) * (display ? 1.15 : 1.05);
  const std::string fence = display ? "$$" : "$";
  return quillon::makeView<quillon::SelectionAtom>(
      fence + formula.tex + fence,
      std::make_shared<FormulaView>(formula.tex, size, style.color.value_or(quillon::colors::black), display));
}

// Wider than the column, it scrolls sideways; narrower, it is given the column's width, so a
// centred child stays centred.
quillon::ViewRef markdownSideways(quillon::ViewRef child) {
  // The width is known only at layout, hence the builder.
  return quillon::makeView<quillon::LayoutBuilder>(
      [child](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        quillon::BoxConstraints least;
        // A column 300 wide gives a minimum of 300. An unbounded one gives 0, because an infinite
        // minimum could not be met.
        least.minWidth = std::isfinite(constraints.maxWidth) ? constraints.maxWidth : 0.0;
        return std::make_shared<quillon::SidewaysScrollView>(
            quillon::makeView<quillon::ConstrainedBox>(least, child),
            quillon::makeValueKey(std::string("markdown.formula.scroll")));
      });
}

// A line of text holding formulas: its words and formulas flow on one baseline.
quillon::ViewRef markdownFormulaText(const MdSpans& spans, const quillon::TextStyle& style, const MarkdownLook& look) {
  // Each entry of owners is the span its piece was cut from, so that the span's marks can be put
  // on the piece's words later. The two lists have to grow together, and the pointers hold only as
  // long as the caller's spans, which is enough within this call.
  std::vector<MarkdownPiece> pieces;
  std::vector<const language::MdSpan*> owners;
  for (const language::MdSpan& span : spans) {
    // A code span stays whole, with the formula index -1 that marks a piece as text.
    for (MarkdownPiece& piece : span.code ? std::vector<MarkdownPiece>{{span.text, -1}} : splitFormulaPlaceholders(span.text)) {
      pieces.push_back(std::move(piece));
      owners.push_back(&span);
    }
  }
  // A paragraph that is one display formula stands centred on a line of its own.
  if (pieces.size() == 1 && pieces[0].formula >= 0 && size_t(pieces[0].formula) < look.formulas->size() &&
      (*look.formulas)[size_t(pieces[0].formula)].display)
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(0, 6, 0, 6),
        markdownSideways(quillon::makeView<quillon::Center>(
            markdownFormula((*look.formulas)[size_t(pieces[0].formula)], style, true))));
  // A display formula that shares its paragraph with other pieces also comes here, and is then
  // drawn in line at the inline size.
  quillon::ViewList children;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const MarkdownPiece& piece = pieces[i];
    if (piece.formula >= 0) {
      // An index outside the list adds no view.
      if (size_t(piece.formula) < look.formulas->size())
        children.push_back(markdownFormula((*look.formulas)[size_t(piece.formula)], style, false));
      continue;
    }
    // Copied for its marks; its text is replaced by one word at a time below.
    language::MdSpan run = *owners[i];
    // Each word with the spaces after it, so the flow can break between words.
    std::size_t start = 0;
    while (start < piece.text.size()) {
      // In "ab  cd" the first space is at 2 and the next letter at 4, so the words are "ab  " and
      // "cd". Spaces at the end find no further letter and run to the end of the piece. The end
      // found lies past the start each time, even for a leading space, so the loop moves on.
      std::size_t end = piece.text.find(' ', start);
      end = end == std::string::npos ? piece.text.size() : piece.text.find_first_not_of(' ', end);
      if (end == std::string::npos) end = piece.text.size();
      run.text = piece.text.substr(start, end - start);
      quillon::TextSpan root;
      root.style = style;
      root.children.push_back(markdownRun(run, look));
      quillon::TextLayoutConfig config;
      // Breaking lines is the flow's task, so a single word must not wrap within its own view.
      config.softWrap = false;
      children.push_back(quillon::makeView<quillon::RichText>(std::move(root), config));
      start = end;
    }
  }
  return std::make_shared<MarkdownInlineFlow>(std::move(children));
}

// A paragraph is laid out in pieces of at most this many bytes, cut after a space: one layout of
// it all would be cut at the layout's bound and take its time and memory at once.
constexpr std::size_t kMarkdownPieceBytes = std::size_t(1) << 16;

// Returns one past the last byte of the piece that starts at from. The room must be at least 1,
// since the search starts at its last byte; markdownPieces sees to that by opening a new piece
// when the old one is full. In "aa bb cc" from 0 with room 5, the last space within reach is at 2,
// so the result is 3 and the piece is "aa ".
std::size_t markdownPieceEnd(const std::string& text, std::size_t from, std::size_t room) {
  if (text.size() - from <= room) return text.size();
  // The space ends the piece, which then holds at most `room` bytes.
  std::size_t end = text.find_last_of(" \n", from + room - 1);
  // A space before from belongs to a piece already cut, so it counts as none. The cut then falls
  // at the byte limit and is moved back over UTF-8 continuation bytes to the start of a letter.
  if (end == std::string::npos || end < from) {
    end = from + room;
    while (end > from && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // When that leads back to from itself, the byte limit is used as it is: an empty piece would
    // keep the caller's loop from moving on.
    return end > from ? end : from + room;
  }
  return end + 1;
}

// Shares the spans out over pieces within the byte bound; a span that is cut keeps its marks on
// each part. The parts' texts joined in order give the whole text again. Empty spans are dropped,
// and spans without any text give one empty piece.
std::vector<MdSpans> markdownPieces(const MdSpans& spans) {
  std::vector<MdSpans> pieces(1);
  std::size_t used = 0;
  for (const language::MdSpan& span : spans) {
    for (std::size_t at = 0; at < span.text.size();) {
      // A new piece is opened only when more text is waiting, so a text that ends exactly at the
      // bound leaves no empty piece behind it.
      if (used >= kMarkdownPieceBytes) {
        pieces.emplace_back();
        used = 0;
      }
      // One span of 150,000 bytes without any space, in one-byte letters, gives parts of 65,536,
      // 65,536 and 18,928 bytes.
      const std::size_t end = markdownPieceEnd(span.text, at, kMarkdownPieceBytes - used);
      language::MdSpan part = span;
      part.text = span.text.substr(at, end - at);
      used += part.text.size();
      // A cut in the middle of a span ends its piece.
      if (end < span.text.size()) used = kMarkdownPieceBytes;
      pieces.back().push_back(std::move(part));
      at = end;
    }
  }
  return pieces;
}

// Declared ahead because it and markdownLongText call each other. The pieces handed back are
// within the bound, so this goes one level deep and no further.
quillon::ViewRef markdownText(const MdSpans& spans, const quillon::TextStyle& style, const MarkdownLook& look,
                              MdAlign align = MdAlign::start);

quillon::ViewRef markdownLongText(const MdSpans& spans, const quillon::TextStyle& style, const MarkdownLook& look,
                                  MdAlign align) {
  quillon::ViewList pieces;
  for (const MdSpans& piece : markdownPieces(spans)) pieces.push_back(markdownText(piece, style, look, align));
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  // Stretched, each piece has the full width to align its lines in, so the pieces line up as one
  // paragraph.
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Column>(std::move(pieces), config);
}

// Runs of spans in one root run of the given style.
quillon::ViewRef markdownText(const MdSpans& spans, const quillon::TextStyle& style, const MarkdownLook& look,
                              MdAlign align) {
  // Counted in bytes, the same measure that markdownPieces cuts by; with any other measure a piece
  // might be found too long again.
  std::size_t bytes = 0;
  for (const language::MdSpan& span : spans) bytes += span.text.size();
  // The length is checked first, so that formulas, selection and links are then dealt with piece
  // by piece.
  if (bytes > kMarkdownPieceBytes) return markdownLongText(spans, style, look, align);
  if (markdownHasFormula(spans, look)) return markdownFormulaText(spans, style, look);
  if (look.selectable) {
    // The selectable text holds one plain string, so the runs' marks are dropped there.
    std::string plain;
    for (const language::MdSpan& span : spans) plain += span.text;
    auto text = std::make_shared<quillon::SelectableText>(std::move(plain), style);
    text->textAlign = markdownTextAlign(align);
    return text;
  }
  const bool links = look.onLink && std::any_of(spans.begin(), spans.end(),
                                                [](const language::MdSpan& span) { return span.href.has_value(); });
  // Without a handler, links still get their colour and underline from markdownRun, but are shown
  // by the plain text view below.
  if (links) {
    std::vector<MarkdownLinkText::Run> runs;
    // A span without an address gets an empty one, which the run takes to mean no link. The runs
    // cover all spans in order, because a tap is matched to its run by its offset in the whole
    // text.
    for (const language::MdSpan& span : spans) runs.push_back({markdownRun(span, look), span.href.value_or("")});
    auto text = std::make_shared<MarkdownLinkText>(style, std::move(runs), look.onLink);
    text->textAlign = markdownTextAlign(align);
    return text;
  }
  quillon::TextSpan root;
  root.style = style;
  for (const language::MdSpan& span : spans) root.children.push_back(markdownRun(span, look));
  auto text = std::make_shared<quillon::Text>(std::move(root));
  text->textAlign = markdownTextAlign(align);
  return text;
}

quillon::ViewRef markdownBox(quillon::ViewRef child, quillon::EdgeInsets margin, quillon::EdgeInsets padding,
                             quillon::BoxDecoration decoration, std::optional<double> width = std::nullopt) {
  auto box = std::make_shared<quillon::Container>(std::move(child));
  box->margin = margin;
  box->padding = padding;
  box->decoration = std::make_shared<quillon::BoxDecorationPainter>(std::move(decoration));
  box->width = width;
  return box;
}

// Serves both the flat blocks and the tree's nodes.
quillon::ViewRef markdownHeading(const language::MdHeading& heading, const MarkdownLook& look) {
  static constexpr double kFactors[] = {2.0, 1.6, 1.35, 1.2, 1.1, 1.0};
  // Keeps the index below inside the table: level 0 is drawn as 1 and level 9 as 6.
  const int level = std::clamp(heading.level, 1, 6);
  quillon::TextStyle style = look.base;
  // With a base size of 14, level 2 gives 14 * 1.6 = 22.4.
  style.fontSize = look.baseSize() * kFactors[level - 1];
  style.fontWeight = quillon::FontWeight{700};
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 12, 0, 4),
                                             markdownText(heading.spans, style, look));
}

// For a quote from the built-in parser, which holds one list of spans and no blocks of its own;
// markdownTreeQuote draws the nested kind with the same border and insets.
quillon::ViewRef markdownQuote(const language::MdQuote& quote, const MarkdownLook& look) {
  quillon::TextStyle style = look.base;
  style.fontStyle = quillon::FontStyle::italic;
  if (look.muted) style.color = look.muted;
  quillon::BoxDecoration decoration;
  quillon::Border border;
  border.left = quillon::BorderSide{look.link.withOpacity(0.5), 3};
  decoration.border = border;
  return markdownBox(markdownText(quote.spans, style, look), quillon::EdgeInsets::fromLTRB(0, 4, 0, 4),
                     quillon::EdgeInsets::fromLTRB(10, 0, 0, 0), decoration);
}

// The icon is a piece of text in the registry's default icon font, so its size and colour are set
// as for a letter. The square box gives it the same room whichever icon is shown.
quillon::ViewRef markdownGutterIcon(const std::string& name, quillon::Color color, double side) {
  const IconFontRegistry& registry = IconFontRegistry::instance();
  quillon::TextStyle style;
  style.color = color;
  style.fontSize = side;
  style.height = 1.0;
  style.fontFamily = registry.defaultSpec().family;
  // The OpenType features for standard and required ligatures, by which a font can join a name's
  // letters into a single glyph.
  style.fontFeatures = {{"liga", 1}, {"rlig", 1}};
  quillon::TextLayoutConfig config;
  config.softWrap = false;
  return quillon::makeView<quillon::SizedBox>(
      side, side,
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::RichText>(
          quillon::TextSpan{registry.ligature(name, std::nullopt, std::nullopt), style, {}}, config)));
}

// The checked field has three states: absent for a plain item, false for an empty box, true for a
// ticked one. It goes before the number, so a numbered item with a box shows only the box.
quillon::ViewRef markdownGutter(const language::MdListItem& item, const MarkdownLook& look) {
  if (item.checked) {
    // At a base size of 14 the box is 18 wide, which fits the gutter of 22 in markdownListItem.
    const double side = look.baseSize() + 4;
    if (*item.checked) return markdownGutterIcon("check_box", look.link, side);
    return markdownGutterIcon("check_box_outline_blank", look.base.color.value_or(quillon::colors::black), side);
  }
  const std::string marker = item.number ? std::to_string(*item.number) + "." : "•";
  return std::make_shared<quillon::Text>(marker, look.base);
}

// Nesting is no more than an inset here, as the built-in parser's items stand side by side: an
// indent of 2 moves the item 32 to the right. The text takes the width left beside the gutter, so
// its wrapped lines stay clear of the marker.
quillon::ViewRef markdownListItem(const language::MdListItem& item, const MarkdownLook& look) {
  quillon::FlexConfig config;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  quillon::ViewList children{quillon::makeView<quillon::SizedBox>(22.0, std::nullopt, markdownGutter(item, look)),
                             quillon::makeView<quillon::Expanded>(markdownText(item.spans, look.base, look))};
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(item.indent * 16.0, 2, 0, 2),
                                             quillon::makeView<quillon::Row>(std::move(children), config));
}

quillon::ViewRef markdownCodeBlock(const language::MdCodeBlock& block, const MarkdownLook& look) {
  // Done before the choice below, so that a host's code view and the built-in box get the same
  // text.
  const std::string code = restoreFormulaLiterals(block.code);
  if (look.codeBlock) return look.codeBlock(block.language.value_or(""), code);
  quillon::TextStyle style = look.base;
  style.fontFamily = "monospace";
  quillon::BoxDecoration decoration;
  decoration.color = look.muted.value_or(kMarkdownGrey).withOpacity(0.12);
  decoration.borderRadius = quillon::BorderRadius::circular(8);
  return markdownBox(std::make_shared<quillon::Text>(code, style), quillon::EdgeInsets::fromLTRB(0, 6, 0, 6),
                     quillon::EdgeInsets::all(10), decoration, quillon::kInfinity);
}

quillon::ViewRef markdownRule(const MarkdownLook& look) {
  auto divider = std::make_shared<quillon::Divider>();
  divider->height = 1;
  // An unset colour is passed on as unset, which leaves the choice to the divider.
  divider->color = look.rule;
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 10, 0, 10), divider);
}

// `oneLine`: the text never wraps, for a column whose width was summed from its letters.
quillon::ViewRef markdownCell(const MdSpans& spans, const quillon::TextStyle& style, MdAlign align,
                              quillon::Color borderColor, const MarkdownLook& look, bool oneLine = false) {
  // The alignment places the text's box within the cell, while the text's own align places the
  // lines within that box. Both follow from the same column setting.
  const quillon::Alignment alignment = align == MdAlign::center ? quillon::Alignment::center()
                                       : align == MdAlign::end  ? quillon::Alignment::centerRight()
                                                                : quillon::Alignment::centerLeft();
  // Each cell draws its right and bottom edges and the table its top and left, so shared edges
  // are drawn once.
  quillon::BoxDecoration decoration;
  quillon::Border border;
  border.right = border.bottom = quillon::BorderSide{borderColor, kMarkdownCellEdge};
  decoration.border = border;
  quillon::ViewRef text = markdownText(spans, style, look, align);
  // Freed in width, the text stays on one line even when shaping makes it a little wider than the
  // sum of its letters.
  if (oneLine) text = quillon::makeView<quillon::UnconstrainedBox>(std::move(text), alignment, quillon::Axis::vertical);
  auto cell = std::make_shared<quillon::Container>(std::move(text));
  cell->alignment = alignment;
  // The same paddings and edge that measureMarkdownTable adds to each column and row. Other
  // numbers here would put the drawn cells out of step with the measured layout.
  cell->padding = quillon::EdgeInsets::fromLTRB(kMarkdownCellPaddingX, kMarkdownCellPaddingY, kMarkdownCellPaddingX,
                                                kMarkdownCellPaddingY);
  cell->decoration = std::make_shared<quillon::BoxDecorationPainter>(std::move(decoration));
  return cell;
}

// Laid out column by column so each column is as wide as its widest cell; the cells of one row
// share a height as long as they are single lines of one font size.
quillon::ViewRef markdownTableGrid(const language::MdTable& table, const MarkdownLook& look) {
  const quillon::Color borderColor = look.muted.value_or(kMarkdownGrey).withOpacity(0.35);
  quillon::TextStyle headerStyle = look.base;
  headerStyle.fontWeight = quillon::FontWeight{700};
  // The header decides the number of columns; cells of a body row beyond it are not drawn.
  const std::size_t columns = table.header.size();
  auto alignOf = [&table](std::size_t column) {
    return column < table.aligns.size() ? table.aligns[column] : MdAlign::start;
  };
  std::vector<quillon::ViewList> cellsByColumn(columns);
  for (std::size_t c = 0; c < columns; ++c)
    cellsByColumn[c].push_back(markdownCell(table.header[c], headerStyle, alignOf(c), borderColor, look));
  for (const std::vector<MdSpans>& bodyRow : table.rows) {
    for (std::size_t c = 0; c < columns; ++c) {
      // A cell missing from a short row is still built, with no spans: leaving it out would move
      // the later cells of its column up by one row.
      const MdSpans empty;
      const MdSpans& spans = c < bodyRow.size() ? bodyRow[c] : empty;
      cellsByColumn[c].push_back(markdownCell(spans, look.base, alignOf(c), borderColor, look));
    }
  }
  quillon::FlexConfig columnConfig;
  // Stretches the cells to their column's width, so that the right edges form one straight line.
  columnConfig.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  columnConfig.mainAxisSize = quillon::MainAxisSize::min;
  quillon::ViewList columnViews;
  for (std::size_t c = 0; c < columns; ++c) {
    quillon::ViewRef column = quillon::makeView<quillon::Column>(std::move(cellsByColumn[c]), columnConfig);
    // The last column takes what is left, so a narrow table spans the width.
    if (c + 1 == columns) columnViews.push_back(quillon::makeView<quillon::Expanded>(column));
    else columnViews.push_back(quillon::makeView<quillon::IntrinsicWidth>(column));
  }
  quillon::FlexConfig rowConfig;
  rowConfig.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  quillon::BoxDecoration outer;
  quillon::Border border;
  border.top = border.left = quillon::BorderSide{borderColor, 1};
  outer.border = border;
  // The last column is expanded, which needs a bounded width, and the sideways scroll around the
  // grid gives none. The intrinsic width supplies that bound.
  return quillon::makeView<quillon::IntrinsicWidth>(quillon::makeView<quillon::DecoratedBox>(
      std::move(outer),
      quillon::makeView<quillon::Row>(std::move(columnViews), rowConfig)));
}

// Tells whether a table has to be drawn whole: the lazy one sums letters, which says nothing about
// a formula's width, and its cells get no formula list.
bool markdownTableHasFormula(const language::MdTable& table, const MarkdownLook& look) {
  for (const MdSpans& cell : table.header)
    if (markdownHasFormula(cell, look)) return true;
  for (const std::vector<MdSpans>& row : table.rows)
    for (const MdSpans& cell : row)
      if (markdownHasFormula(cell, look)) return true;
  return false;
}

// Built as its cells come into view; its columns as wide as their letters sum to.
quillon::ViewRef markdownLazyTable(const language::MdTable& table, const MarkdownLook& look) {
  const quillon::Color borderColor = look.muted.value_or(kMarkdownGrey).withOpacity(0.35);
  // The cell builder runs after this call has returned, so it has to keep the table alive. With an
  // owner, the pointer shares the owner's count while pointing at the table inside it, and nothing
  // is copied; the table must then lie within what the owner holds. Without an owner the table is
  // copied.
  auto shared = look.blocksOwner ? std::shared_ptr<const language::MdTable>(look.blocksOwner, &table)
                                 : std::make_shared<const language::MdTable>(table);
  MarkdownLook cellLook = look;
  // The builder keeps this look past the build, when the list pointed to may be gone. Tables with
  // formulas do not come here, so no cell misses it.
  cellLook.formulas = nullptr;
  MarkdownCellBuilder cell = [shared, cellLook, borderColor](std::size_t row, std::size_t column) {
    const MdAlign align = column < shared->aligns.size() ? shared->aligns[column] : MdAlign::start;
    // Row 0 is the header and row r is the body's r - 1, in line with the layout's row count,
    // which includes the header. The column must be less than the header's size.
    if (row == 0) {
      quillon::TextStyle headerStyle = cellLook.base;
      headerStyle.fontWeight = quillon::FontWeight{700};
      return markdownCell(shared->header[column], headerStyle, align, borderColor, cellLook, true);
    }
    const std::vector<MdSpans>& cells = shared->rows[row - 1];
    return markdownCell(column < cells.size() ? cells[column] : MdSpans{}, cellLook.base, align, borderColor,
                        cellLook, true);
  };
  // Measured from the same base style the cells are drawn with, the header bold in both. A change
  // of style in the cell builder needs the same change in the measuring.
  auto layout = std::make_shared<const MarkdownTableLayout>(measureMarkdownTable(table, look.base));
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 6, 0, 6),
                                             std::make_shared<LazyMarkdownTable>(layout, std::move(cell), borderColor));
}

quillon::ViewRef markdownTable(const language::MdTable& table, const MarkdownLook& look) {
  // Without a header there are no columns, and the grid below counts on a last one to take up the
  // spare width.
  if (table.header.empty()) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  // The header row counts too: 99 body rows of 4 columns make 400 cells. The search for formulas
  // comes second, so a small table is not searched.
  if ((table.rows.size() + 1) * table.header.size() > kWholeTableCells && !markdownTableHasFormula(table, look))
    return markdownLazyTable(table, look);
  quillon::ViewRef grid = markdownTableGrid(table, look);
  // The grid is built once, outside the builder, and used again each time the builder runs with
  // new constraints.
  auto scroll = quillon::makeView<quillon::LayoutBuilder>(
      [grid](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        quillon::BoxConstraints least;
        // In a column 500 wide, a table that needs 200 is widened to 500, while one that needs 800
        // keeps its width and scrolls.
        least.minWidth = std::isfinite(constraints.maxWidth) ? constraints.maxWidth : 0.0;
        auto view = std::make_shared<quillon::SingleChildScrollView>(
            quillon::makeView<quillon::ConstrainedBox>(least, grid));
        view->scrollDirection = quillon::Axis::horizontal;
        view->physics = std::make_shared<quillon::ClampingScrollPhysics>();
        return view;
      });
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 6, 0, 6), scroll);
}

// Picks the function by the block's type at compile time. The last branch takes every type not
// named before it, so a type added to the variant would be drawn as a rule until it gets a branch
// of its own.
quillon::ViewRef markdownBlock(const language::MdBlock& block, const MarkdownLook& look) {
  return std::visit(
      [&look](const auto& b) -> quillon::ViewRef {
        using B = std::decay_t<decltype(b)>;
        if constexpr (std::is_same_v<B, language::MdHeading>) return markdownHeading(b, look);
        else if constexpr (std::is_same_v<B, language::MdParagraph>)
          return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 3, 0, 3),
                                                     markdownText(b.spans, look.base, look));
        else if constexpr (std::is_same_v<B, language::MdQuote>) return markdownQuote(b, look);
        else if constexpr (std::is_same_v<B, language::MdListItem>) return markdownListItem(b, look);
        else if constexpr (std::is_same_v<B, language::MdCodeBlock>) return markdownCodeBlock(b, look);
        else if constexpr (std::is_same_v<B, language::MdTable>) return markdownTable(b, look);
        else return markdownRule(look);
      },
      block);
}

// Declared ahead because nodes, quotes and lists call one another; the calls go as deep as the
// tree is nested.
quillon::ViewRef markdownNodes(const MarkdownTree& nodes, const MarkdownLook& look, bool tight);

quillon::ViewRef markdownTreeQuote(const MarkdownNode& quote, const MarkdownLook& look) {
  // The change is made on a copy of the look, so it reaches all the blocks within the quote and
  // none after it. The muted colour itself stays as it was, so a quote inside a quote takes the
  // same colour and does not grow fainter with depth.
  MarkdownLook inner = look;
  inner.base.fontStyle = quillon::FontStyle::italic;
  if (look.muted) inner.base.color = look.muted;
  quillon::BoxDecoration decoration;
  quillon::Border border;
  border.left = quillon::BorderSide{look.link.withOpacity(0.5), 3};
  decoration.border = border;
  return markdownBox(markdownNodes(quote.children, inner, false), quillon::EdgeInsets::fromLTRB(0, 4, 0, 4),
                     quillon::EdgeInsets::fromLTRB(10, 0, 0, 0), decoration);
}

// Each item's marker in a gutter as wide as the list's widest number, its blocks beside it.
quillon::ViewRef markdownTreeList(const MarkdownNode& list, const MarkdownLook& look) {
  // The last number sets the gutter for the whole list. From 8, three items end at 10; its two
  // digits and the full stop count as three letters, so at size 14 the gutter is 14 * 0.62 * 3 + 8
  // = 34.04. Bullets, and numbers in small type, get 22.
  const std::int64_t last = list.start + std::int64_t(list.children.size()) - 1;
  const double gutter =
      list.ordered ? std::max(22.0, look.baseSize() * 0.62 * double(std::to_string(last).size() + 1) + 8) : 22.0;
  quillon::FlexConfig rowConfig;
  rowConfig.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  quillon::ViewList items;
  std::int64_t number = list.start;
  for (const MarkdownNode& item : list.children) {
    const std::string marker = list.ordered ? std::to_string(number++) + "." : "•";
    // The items get this list's own tightness, not that of a list around it, so a loose list
    // inside a tight one keeps its gaps.
    quillon::ViewList row{
        quillon::makeView<quillon::SizedBox>(gutter, std::nullopt, std::make_shared<quillon::Text>(marker, look.base)),
        quillon::makeView<quillon::Expanded>(markdownNodes(item.children, look, list.tight))};
    items.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 2, 0, 2),
                                                        quillon::makeView<quillon::Row>(std::move(row), rowConfig)));
  }
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return quillon::makeView<quillon::Column>(std::move(items), config);
}

quillon::ViewRef markdownNode(const MarkdownNode& node, const MarkdownLook& look, bool tight) {
  switch (node.kind) {
    // Put into the flat parser's type so that both kinds of source share one drawing function;
    // code blocks below are handled likewise.
    case MarkdownNode::Kind::heading: return markdownHeading(language::MdHeading{node.level, node.spans}, look);
    case MarkdownNode::Kind::quote: return markdownTreeQuote(node, look);
    case MarkdownNode::Kind::list: return markdownTreeList(node, look);
    // markdownTreeList goes straight to its items' children, so this is for an item that stands
    // outside a list, and no marker is drawn.
    case MarkdownNode::Kind::item: return markdownNodes(node.children, look, tight);
    case MarkdownNode::Kind::code: {
      // The reader ends each line of code with a line feed; the last line's is not the code's.
      const bool ends = !node.code.empty() && node.code.back() == '\n';
      // Only one line feed is taken off: "a\n\n" becomes "a\n", which keeps a blank last line. An
      // empty language is passed on as none.
      return markdownCodeBlock(
          language::MdCodeBlock{ends ? node.code.substr(0, node.code.size() - 1) : node.code,
                                node.language.empty() ? std::nullopt : std::optional(node.language)},
          look);
    }
    // The node's own table is passed, not a copy, since the lazy table may keep a pointer to it
    // through the look's owner.
    case MarkdownNode::Kind::table: return markdownTable(node.table, look);
    case MarkdownNode::Kind::rule: return markdownRule(look);
    case MarkdownNode::Kind::paragraph: break;
  }
  // In a loose list two paragraphs stand 3 + 3 = 6 apart; in a tight one nothing is added between
  // them.
  const double gap = tight ? 0 : 3;
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, gap, 0, gap),
                                             markdownText(node.spans, look.base, look));
}

// Only paragraphs heed the tight flag, and items hand it on; a list uses its own and a quote
// starts again with false.
quillon::ViewRef markdownNodes(const MarkdownTree& nodes, const MarkdownLook& look, bool tight) {
  quillon::ViewList children;
  for (const MarkdownNode& node : nodes) children.push_back(markdownNode(node, look, tight));
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  return quillon::makeView<quillon::Column>(std::move(children), config);
}

}  // namespace

// Each source of blocks has its own early way out, and each gives a box of no size when there is
// nothing to show.
quillon::ViewRef TovikMarkdownWidget::build(quillon::BuildContext& context) const {
  const MarkdownHost* host = MarkdownHostScope::maybeOf(context);
  // Either the widget or its host can ask for formulas; the host cannot turn off what the widget
  // has turned on.
  const bool typeset = formulas || (host && host->formulas);
  // Blocks already read bring their own formulas, so the text is not looked at for them. Otherwise
  // the formulas have to come out before parsing, or marks inside them, such as underscores, could
  // be read as emphasis. When they are not asked for, the text goes on unchanged and the list is
  // empty.
  const MarkdownWithFormulas source = read     ? MarkdownWithFormulas{}
                                      : typeset ? extractMarkdownFormulas(markdown)
                                                : MarkdownWithFormulas{markdown, {}};
  MarkdownLook look;
  // The source is a local, so unless the blocks were already read this pointer is good only until
  // build returns. The functions above look formulas up while they make the views.
  look.formulas = read ? &read->formulas : &source.formulas;
  look.base = style ? *style : quillon::DefaultTextStyle::of(context).style;
  if (look.base.color) look.muted = look.base.color->withOpacity(0.7);
  const std::optional<quillon::Color> hostLink = host ? host->linkColor : std::nullopt;
  // The theme is asked only when neither the widget nor its host gives a colour.
  look.link = linkColor ? *linkColor : hostLink ? *hostLink : quillon::Theme::of(context).colorScheme.primary();
  look.selectable = selectable;
  // This and the settings below follow one order: the widget's own value, then the host's, then
  // unset.
  look.codeHighlight = codeHighlightColor ? codeHighlightColor : host ? host->codeHighlightColor : std::nullopt;
  look.rule = ruleColor ? ruleColor : host ? host->ruleColor : std::nullopt;
  look.codeBlock = codeBlockBuilder ? codeBlockBuilder : host ? host->codeBlockBuilder : nullptr;
  look.onLink = onLinkTap ? onLinkTap : host ? host->onLinkTap : nullptr;
  if (read) {
    if (read->blocks.empty()) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
    // Set only here, because these blocks are shared and can outlive the build. The tree and the
    // blocks made below are locals, so a large table from them is copied by markdownLazyTable
    // instead.
    look.blocksOwner = read;
    return markdownNodes(read->blocks, look, false);
  }
  // A host's reader takes the place of the built-in parser, and gets the text with its formulas
  // already taken out.
  if (host && host->reader) {
    const MarkdownTree tree = host->reader(source.text);
    if (tree.empty()) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
    return markdownNodes(tree, look, false);
  }
  // The flat way, where list items and quotes are separate blocks in one row; markdownBlock draws
  // them one after another in the order of the text.
  const std::vector<language::MdBlock> blocks = language::parseMarkdown(source.text);
  if (blocks.empty()) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  quillon::ViewList children;
  for (const language::MdBlock& block : blocks) children.push_back(markdownBlock(block, look));
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  return quillon::makeView<quillon::Column>(std::move(children), config);
}

}  // namespace tovik::render
